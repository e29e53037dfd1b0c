// What a phone pays for the web version: the compressed download, the time to the first
// frame on a local page, and the CPU an idle game uses. A benchmark, not a test: it prints
// the figures with their targets and exits 0 either way.
//
//   node bench/web/web-bench.mjs [SITE_FOLDER]     (after scripts/web-build)
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { Browser } from '../../tests/web/Browser.mjs';
import { serve } from '../../scripts/web-serve.mjs';

const site = resolve(process.argv[2] ?? 'build/web');
const rows = [];
function report(what, value, unit, limit) {
  rows.push(`${what.padEnd(34)} ${value.toFixed(2).padStart(9)} ${unit.padEnd(9)} target < ${limit} ${unit}` +
    (value < limit ? '' : '   OVER'));
}

let download = 0;
for (const f of ['hope-colony.js', 'hope-colony.wasm', 'hope-colony.data', 'index.html', 'boot.js']) {
  download += gzipSync(readFileSync(join(site, f)), { level: 9 }).length;
}
report('download, gzip (js + wasm + data)', download / 1e6, 'MB', 3);

const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const firstFrames = [];
for (let run = 0; run < 3; run++) {
  const browser = await Browser.launch({ width: 390, height: 844, touch: true });
  try {
    await browser.goto(url);
    await browser.waitUntil('window.hopeColony && window.hopeColony.firstFrameMs > 0', 20000,
      'the first frame');
    firstFrames.push(await browser.evaluate('window.hopeColony.firstFrameMs'));
    if (run === 2) {
      // Idle: the main menu after it has settled, nothing touched, for five seconds.
      await new Promise((r) => setTimeout(r, 2000));
      await browser.page('Performance.enable', {});
      const metric = async () => {
        const { metrics } = await browser.page('Performance.getMetrics', {});
        const get = (n) => metrics.find((m) => m.name === n).value;
        return { task: get('TaskDuration'), at: get('Timestamp') };
      };
      const a = await metric();
      await new Promise((r) => setTimeout(r, 5000));
      const b = await metric();
      report('idle CPU on the main menu', 100 * (b.task - a.task) / (b.at - a.at), '% core', 2);
    }
  } finally {
    await browser.close();
  }
}
firstFrames.sort((x, y) => x - y);
report('first frame, median of 3 loads', firstFrames[1] / 1000, 's', 1);
server.close();
console.log(rows.join('\n'));
