// A screenshot checked as the desktop's are: its size, and that it shows a scene (many colours,
// the sea's blue among them) rather than a blank or one-colour canvas. ImageMagick reads the PNG.
'use strict';

const { execFileSync } = require('node:child_process');

// The PNG's width and height and its pixels scaled down to 64x36, as RGB bytes.
function readPicture(file) {
  const [width, height] = execFileSync('identify', ['-format', '%w %h', file], { encoding: 'utf8' })
    .trim()
    .split(' ')
    .map(Number);
  const pixels = execFileSync('convert', [file, '-scale', '64x36!', '-depth', '8', 'rgb:-']);
  return { width, height, pixels };
}

// Throws with what is wrong with the picture of a level.
function checkLevelPicture(file, width, height) {
  const picture = readPicture(file);
  if (picture.width !== width || picture.height !== height) {
    throw new Error(`${file} is ${picture.width}x${picture.height}, not ${width}x${height}`);
  }
  const colours = new Set();
  let sea = 0;
  const count = picture.pixels.length / 3;
  for (let i = 0; i < picture.pixels.length; i += 3) {
    const [r, g, b] = picture.pixels.subarray(i, i + 3);
    colours.add((r >> 3) * 1024 + (g >> 3) * 32 + (b >> 3));
    if (b > r + 20 && b >= g - 10) sea += 1;
  }
  if (colours.size < 40) throw new Error(`${file} is nearly blank: ${colours.size} colours`);
  if (sea < count * 0.15) {
    throw new Error(`${file} shows little sea: ${((100 * sea) / count).toFixed(1)}% blue`);
  }
}

module.exports = { checkLevelPicture };
