// The rewards server serving the built page, with the sandbox wallet and the web build's Node
// verifier, each a process of its own on loopback ports picked for the run, over SQLite in a
// throw-away folder.
'use strict';

const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const readline = require('node:readline');

// What the tests are given by ctest; a missing one is a clear failure, never a skip.
function setting(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: run the browser tests through ctest`);
  return value;
}

function requireFile(file, what) {
  if (!fs.existsSync(file)) {
    throw new Error(`${what} is missing: ${file} (build it with scripts/web.sh --build-only)`);
  }
}

// Starts `program` and resolves with its process and the URL of its "listening URL" line.
function startListening(name, program, args, env, logFile) {
  const child = spawn(program, args, { env, stdio: ['ignore', 'pipe', fs.openSync(logFile, 'a')] });
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`${name} did not start; see ${logFile}`)), 30000);
    child.once('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`${name} exited with ${code}: ${fs.readFileSync(logFile, 'utf8')}`));
    });
    readline.createInterface({ input: child.stdout }).on('line', (line) => {
      const [word, url] = line.split(' ');
      if (word !== 'listening') return;
      clearTimeout(timer);
      child.removeAllListeners('exit');
      resolve({ child, url: url.replace(/\/$/, '') });
    });
  });
}

// The id of the web build, as its verifier prints it.
function webBuildId(verifier) {
  let id;
  try {
    id = execFileSync('node', [verifier, '--build-id'], { encoding: 'utf8', stdio: 'pipe' }).trim();
  } catch (error) {
    const said = `${error.stderr}`.split('\n').filter((line) => line.length < 300).slice(-5);
    throw new Error(`the web verifier cannot say its build id: ${said.join('\n')}`);
  }
  if (!/^[A-Za-z0-9._+-]+\.web$/.test(id)) {
    throw new Error(`the web verifier's build id is not a .web id: "${id}"`);
  }
  return id;
}

// A loopback port free at the moment of asking.
function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

class Rig {
  // With `walletLogin`, the sandbox wallet approves every login at once and sends it back to the
  // page's return address, registered before the server listens there.
  static async start({ walletLogin = false } = {}) {
    const rig = new Rig();
    rig.walletLogin = walletLogin;
    try {
      await rig.startProcesses();
    } catch (error) {
      await rig.stop();
      throw error;
    }
    return rig;
  }

  constructor() {
    this.webRoot = setting('SATSFERRY_WEB_ROOT');
    this.verifier = setting('SATSFERRY_WEB_VERIFIER');
    requireFile(path.join(this.webRoot, 'index.html'), 'the web page');
    requireFile(this.verifier, 'the web verifier');
    this.serverBinary = setting('SATSFERRY_SERVER_BINARY');
    this.work = fs.mkdtempSync(path.join(os.tmpdir(), 'satsferry-web-'));
    this.children = [];
    this.env = {
      ...process.env,
      SATSFERRY_WALLET_API_KEY: 'web-test-key',
      SATSFERRY_WALLET_CLIENT_SECRET: 'web-test-secret',
      SATSFERRY_SESSION_SECRET: 'web-test-session-secret-0123456789abcdef',
    };
  }

  async startProcesses() {
    const source = setting('SATSFERRY_SOURCE_DIR');
    const serverListen = `127.0.0.1:${this.walletLogin ? await freePort() : 0}`;
    const login = this.walletLogin
      ? ['--auto-approve', '--redirect-uri', `http://${serverListen}/wallet-login.html`]
      : [];
    const wallet = await startListening(
      'the sandbox wallet',
      setting('SATSFERRY_SANDBOX_WALLET_BINARY'),
      ['--config', path.join(source, 'config', 'sandbox_wallet.toml'), '--listen', '127.0.0.1:0',
       ...login],
      this.env,
      path.join(this.work, 'wallet.log'),
    );
    this.children.push(wallet.child);
    this.walletUrl = wallet.url;
    this.configFile = path.join(this.work, 'server.toml');
    const quoted = (text) => JSON.stringify(text);
    fs.writeFileSync(
      this.configFile,
      [
        '[server]',
        `database = ${quoted(`sqlite:${path.join(this.work, 'rewards.sqlite3')}`)}`,
        'max_connections_per_address = 0',
        '[wheel]',
        `prizes_file = ${quoted(path.join(source, 'data', 'wheel_prizes.json'))}`,
        '[wallet]',
        `base_url = ${quoted(`${wallet.url}/`)}`,
        '[[verify.builds]]',
        `id = ${quoted(webBuildId(this.verifier))}`,
        `command = ${JSON.stringify(['node', this.verifier, '--verify-run', '-'])}`,
        // WebAssembly under Node reserves far more address space than the server's limit.
        'memory_mb = 0',
        '',
      ].join('\n'),
    );
    const server = await startListening(
      'the rewards server',
      this.serverBinary,
      ['--config', this.configFile, '--listen', serverListen, '--admin-listen', '127.0.0.1:0',
       '--web-root', this.webRoot],
      this.env,
      path.join(this.work, 'server.log'),
    );
    this.children.push(server.child);
    this.url = server.url;
  }

  // What `satsferry-server admin ... COMMAND` prints.
  admin(...command) {
    return execFileSync(this.serverBinary, ['admin', '--config', this.configFile, ...command], {
      env: this.env,
      encoding: 'utf8',
    });
  }

  // Each player's id and balance, from the operator's list.
  players() {
    return this.admin('players')
      .split('\n')
      .filter((line) => line.trim())
      .map((line) => {
        const [id] = line.split(/\s+/);
        const balance = Number(/ (\d+) sats /.exec(line)?.[1]);
        return { id, balance };
      });
  }

  log(name) {
    const file = path.join(this.work, `${name}.log`);
    return fs.existsSync(file) ? fs.readFileSync(file, 'utf8') : '';
  }

  async stop() {
    await Promise.all(
      this.children.map(
        (child) =>
          new Promise((resolve) => {
            if (child.exitCode !== null) return resolve();
            child.once('exit', resolve);
            child.kill('SIGTERM');
          }),
      ),
    );
    fs.rmSync(this.work, { recursive: true, force: true });
  }
}

module.exports = { Rig, setting };
