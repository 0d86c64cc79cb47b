// A level won by the web build under Node.js, recorded, verifies with the web build's verifier;
// the same record with its level changed is refused.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const test = require('node:test');

const { setting } = require('./support/rig');

function runVerifier(verifier, args, input) {
  return execFileSync('node', [verifier, ...args], {
    encoding: 'utf8',
    input,
    stdio: ['pipe', 'pipe', 'pipe'],
    maxBuffer: 64 * 1024 * 1024,
  });
}

// The verdict line of `--verify-run -` for `record`.
function verdictOf(verifier, record) {
  const lines = runVerifier(verifier, ['--verify-run', '-'], record).trim().split('\n');
  return JSON.parse(lines[lines.length - 1]);
}

// The record with its level number (after the magic, the format version, the build and the run
// id, each text a varint length and its bytes) set to `level`.
function withLevel(record, level) {
  const bytes = Buffer.from(record.trim(), 'base64');
  let at = 4;
  const varint = () => {
    let value = 0;
    for (let shift = 0; ; shift += 7) {
      const byte = bytes[at++];
      value += (byte & 0x7f) * 2 ** shift;
      if (byte < 0x80) return value;
    }
  };
  varint();
  for (let text = 0; text < 2; text += 1) {
    const length = varint();
    at += length;
  }
  assert.equal(bytes[at], 1, 'the record is of level 1');
  bytes[at] = level;
  return `${bytes.toString('base64')}\n`;
}

test('a run won by the web build verifies, and a changed copy is refused', () => {
  const verifier = setting('SATSFERRY_WEB_VERIFIER');
  const out = runVerifier(verifier, ['--headless', '--level', '1', '--autopilot', 'win',
                                     '--seconds', '120', '--record-to', '-']);
  const record = out.trim().split('\n').pop();
  assert.match(record, /^[A-Za-z0-9+/=_-]{40,}$/, `a record on stdout: ${out.slice(-500)}`);

  const won = verdictOf(verifier, `${record}\n`);
  assert.equal(won.verdict, 'won', JSON.stringify(won));
  assert.equal(won.level, 1);
  assert.match(won.build, /\.web$/);

  const refused = verdictOf(verifier, withLevel(record, 2));
  assert.equal(refused.verdict, 'refused', JSON.stringify(refused));
});
