// The settings a phone player expects, on the web version at 390×844 CSS px, three device
// pixels each, with touch, in a browser that asks for reduced motion: calm motion is set
// until the player chooses, and the choice outlives a reload; the vibration switch is there
// and a choice vibrates; held on its side the phone is asked to turn upright. Screenshots go
// to the folder given (build/web-test/ by default).
//
//   node tests/web/settings-test.mjs SITE_FOLDER [SCREENSHOT_FOLDER]
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { Browser } from './Browser.mjs';
import { Checks } from './Checks.mjs';
import { NEW_GAME } from './Journeys.mjs';
import { serve } from '../../scripts/web-serve.mjs';

const site = resolve(process.argv[2] ?? 'build/web');
const shots = resolve(process.argv[3] ?? 'build/web-test');
mkdirSync(shots, { recursive: true });

const checks = new Checks('settings test');
const check = (what, ok, detail) => checks.check(what, ok, detail);
const shown = (dump, name) => dump.objects.some((o) => o.name === name && o.activeInHierarchy);
const find = (dump, name) => dump.objects.find((o) => o.name === name && o.activeInHierarchy);

// The logical screen (1080 wide) fills the phone's width and sits in the middle of its height.
const scale = 390 / 1080;
const top = (844 - 1920 * scale) / 2;
const centre = (o) => [(o.rect[0] + o.rect[2] / 2) * scale, top + (o.rect[1] + o.rect[3] / 2) * scale];

const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await Browser.launch({ width: 390, height: 844, touch: true, scale: 3 });
const run = (text) => browser.evaluate(`window.hopeColony.run(${JSON.stringify(text)})`);
const started = () => browser.waitUntil(
  'window.hopeColony && (window.hopeColony.started || !!window.hopeColony.failed)', 20000,
  'the game starting');
// A thumb's tap on an object of the scene on show.
async function tap(name) {
  const o = find(await run('wait 0.1'), name);
  if (!o) throw new Error(`no ${name} on show to tap`);
  const [x, y] = centre(o);
  await browser.tap(x, y);
  return run('wait 0.3');
}

try {
  await browser.page('Emulation.setEmulatedMedia',
    { features: [{ name: 'prefers-reduced-motion', value: 'reduce' }] });
  // Every vibration the page asks for, counted where the test can read it.
  await browser.page('Page.addScriptToEvaluateOnNewDocument', {
    source: `Object.defineProperty(Navigator.prototype, 'vibrate', { configurable: true,
      value(ms) { (window.hopeBuzzes = window.hopeBuzzes || []).push(ms); return true; } });`,
  });
  await browser.goto(url);
  await started();

  let dump = await tap('SettingsButton');
  await browser.screenshot(join(shots, 'settings-phone.png'));
  check('the settings open from the main menu', shown(dump, 'SettingsPanel'));
  check('a browser asking for reduced motion finds calm motion set',
    shown(dump, 'MotionButtons[1]Mark') && !shown(dump, 'MotionButtons[0]Mark'));
  check('a phone that vibrates has the switch, on',
    shown(dump, 'HapticsButtons[0]') && shown(dump, 'HapticsButtons[0]Mark'));
  check('the language in use is marked', shown(dump, 'SettingsEnglishButtonMark') !==
    shown(dump, 'SettingsTurkishButtonMark'));
  dump = await tap('MotionButtons[0]');
  check('the player\'s choice of full motion is marked', shown(dump, 'MotionButtons[0]Mark'));
  await run('wait 1');
  await browser.reload();
  await started();
  dump = await run('wait 0.5\nclick SettingsButton\nwait 0.3');
  check('after a reload the player\'s choice stands over the browser\'s',
    shown(dump, 'MotionButtons[0]Mark') && !shown(dump, 'MotionButtons[1]Mark'));
  await run('click SettingsClose\nwait 0.3');

  const arrived = await run(NEW_GAME);
  check('a new game reaches the colony', arrived.scene === 'Game', arrived.scene);
  const before = await browser.evaluate('(window.hopeBuzzes || []).length');
  for (let i = 0; i < 20; i++) {
    dump = await run('wait 0.5');
    const explanation = dump.objects.find(
      (o) => /^ExplanationClose\[\d+\]$/.test(o.name) && o.activeInHierarchy);
    if (explanation) {
      await run(`click ${explanation.name}`);
      continue;
    }
    const option = find(dump, 'Option2');
    if (option && option.controls.interactable && !option.controls.dimmed) break;
  }
  const day = Number(find(dump, 'TimeText').controls.text);
  dump = await tap('Option2');
  const buzzes = await browser.evaluate('window.hopeBuzzes || []');
  check('a choice vibrates the phone once, shortly',
    Number(find(dump, 'TimeText').controls.text) === day + 1 && buzzes.length === before + 1 &&
    buzzes[buzzes.length - 1] < 50, JSON.stringify(buzzes));

  await browser.page('Emulation.setDeviceMetricsOverride',
    { width: 844, height: 390, deviceScaleFactor: 3, mobile: true });
  await new Promise((r) => setTimeout(r, 500));
  dump = await run('wait 0.3');
  await browser.screenshot(join(shots, 'landscape.png'));
  check('held on its side, the phone is asked to turn upright',
    shown(dump, 'TurnPhonePanel') && shown(dump, 'TurnPhoneText'));
  await browser.page('Emulation.setDeviceMetricsOverride',
    { width: 390, height: 844, deviceScaleFactor: 3, mobile: true });
  await new Promise((r) => setTimeout(r, 500));
  dump = await run('wait 0.3');
  check('upright again, the game is back', !shown(dump, 'TurnPhonePanel'));
} catch (err) {
  checks.broke(err, browser);
} finally {
  await browser.close();
  if (server.listening) server.close();
}
console.log(`Screenshots in ${shots}`);
checks.finish();
