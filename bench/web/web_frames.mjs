// The browser half of bench/web/web_frames.sh: plays a tour script (window_fps.sh's) in headless
// Chromium through the page's automation hook and prints, per screen, the frame rate (the dumps'
// frame count over game time, as window_fps.sh computes it) and the work of each frame in the page
// (the main loop's callback, median and 90th percentile, milliseconds).
//
//   node web_frames.mjs URL TOUR.txt WIDTHxHEIGHT
import { createRequire } from 'module';
import fs from 'fs';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');
const [url, tourFile, size] = process.argv.slice(2);
// BENCH_QUERY (say "?present=texture") is added to the page's address.
const query = process.env.BENCH_QUERY || '';
const [w, h] = size.split('x').map(Number);
const tour = fs.readFileSync(tourFile, 'utf8');
// The dumps go to the page's memory file system, into one folder.
const dir = /dump (\S+)\/s0a\.json/.exec(tour)[1];
const pageTour = tour.split(dir + '/').join('/bench/');
const length = Number(/^([0-9.]+) log tour done/m.exec(tour)[1]);

const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args });
const page = await browser.newPage({ viewport: { width: w, height: h } });
await page.goto(url + query);
await page.waitForFunction(() => window.tiltopia && window.tiltopia.firstFrameMs() !== null, null, { timeout: 120000 });
const firstFrame = await page.evaluate(() => window.tiltopia.firstFrameMs());
// The tour starts now; the list of frame work times starts with it (no frame runs in between).
const { start, startFrame } = await page.evaluate((text) => {
  const d = JSON.parse(window.tiltopia.dump());
  FS.mkdir('/bench');
  window.tiltopia.clearFrameTimes();
  window.tiltopia.script(text);
  return { start: d.time, startFrame: d.frame };
}, pageTour);
await page.waitForFunction((t) => JSON.parse(window.tiltopia.dump()).time >= t, start + length, { timeout: (length + 60) * 1000, polling: 500 });
const result = await page.evaluate(() => {
  const read = (f) => { try { return JSON.parse(FS.readFile(f, { encoding: 'utf8' })); } catch (e) { return null; } };
  const rows = [];
  for (let n = 0; n < 8; n++) {
    const a = read(`/bench/s${n}a.json`), b = read(`/bench/s${n}b.json`);
    rows.push(a && b ? { fa: a.frame, fb: b.frame, ta: a.time, tb: b.time } : null);
  }
  return { rows, frames: window.tiltopia.frameTimes() };
});
await browser.close();
const names = ['Balls', 'Bubbles', 'Space', 'Numbers', 'Music', 'Pinball', 'Machine', 'Garden'];
console.log(`web first-frame ${firstFrame.toFixed(0)}`);
for (let n = 0; n < 8; n++) {
  const r = result.rows[n];
  if (!r) { console.log(`web ${n + 1}-${names[n]} nan nan nan`); continue; }
  const fps = (r.fb - r.fa) / (r.tb - r.ta);
  // Frame startFrame + 1 is the first entry of the work list.
  const slice = result.frames.slice(r.fa - startFrame, r.fb - startFrame).sort((x, y) => x - y);
  const q = (p) => (slice.length ? slice[Math.min(slice.length - 1, Math.floor(p * slice.length))] : NaN);
  console.log(`web ${n + 1}-${names[n]} ${fps.toFixed(1)} ${q(0.5).toFixed(2)} ${q(0.9).toFixed(2)}`);
}
