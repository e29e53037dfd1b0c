// The saved game's records in the browser's IndexedDB damaged as a hostile disk or a
// meddling extension would: a time that is not a date, a record that is not an object, a
// folder where the save belongs. Each time the page notices, mends the record or puts it
// aside, tells the player, and the game goes on saving: a reload continues the last day.
//
//   node tests/web/records-test.mjs SITE_FOLDER
import { resolve } from 'node:path';
import { Browser } from './Browser.mjs';
import { Checks } from './Checks.mjs';
import { NEW_GAME, chooseAnOption } from './Journeys.mjs';
import { serve } from '../../scripts/web-serve.mjs';

const site = resolve(process.argv[2] ?? 'build/web');

const checks = new Checks('records test');
const check = (what, ok, detail) => checks.check(what, ok, detail);

// Runs change(record) on the record under key in the page's IndexedDB and stores what it
// returns there; resolves to every key the store then holds.
function meddle(key, change) {
  return `new Promise((resolve, reject) => {
    const open = indexedDB.open('/save');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const tx = db.transaction(['FILE_DATA'], 'readwrite');
      const store = tx.objectStore('FILE_DATA');
      const get = store.get(${JSON.stringify(key)});
      get.onsuccess = () => store.put((${change})(get.result), ${JSON.stringify(key)});
      const keys = store.getAllKeys();
      tx.oncomplete = () => { db.close(); resolve(keys.result); };
      tx.onerror = () => reject(tx.error);
    };
  })`;
}

const day = (dump) => dump.objects.find((o) => o.name === 'TimeText').controls.text;
const continueOffered = (dump) =>
  dump.objects.find((o) => o.name === 'ContinueButton').controls.interactable === true;
const started = 'window.hopeColony && (window.hopeColony.started || !!window.hopeColony.failed)';
const saved = '!window.hopeColony.saving()';

const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await Browser.launch({ width: 390, height: 844, touch: true });

async function startAgain() {
  await browser.reload();
  await browser.waitUntil(started, 20000, 'the game starting again');
  return browser.evaluate('window.hopeColony.run("wait 0.5")');
}

try {
  await browser.goto(url);
  await browser.waitUntil(started, 20000, 'the game starting');
  await browser.evaluate(`window.hopeColony.run(${JSON.stringify(NEW_GAME)})`);
  let today = day(await chooseAnOption(browser));
  await browser.waitUntil(saved, 10000, 'the first day reaching IndexedDB');

  // While the game plays, the save's time turns into text: the next copy throws inside
  // IDBFS and never answers.
  await browser.evaluate(meddle('/save/save.db', '(r) => Object.assign(r, { timestamp: "yesterday" })'));
  today = day(await chooseAnOption(browser));
  await browser.waitUntil(saved, 30000, 'the day after a save with a time of text reaching IndexedDB');
  check('a save whose time is text is noticed and the player told',
    await browser.evaluate('window.hopeColony.damagedRecords && /put aside/.test(window.hopeColony.notice)'),
    await browser.evaluate('window.hopeColony.notice'));
  let menu = await startAgain();
  let continued = await browser.evaluate('window.hopeColony.run("click ContinueButton\\nwait 1")');
  check('and the day made after it is there after a reload', day(continued) === today,
    `day ${day(continued)}, not ${today}`);

  // Between two visits: the time is text again, and beside the save lies a record that is
  // not an object at all.
  today = day(await chooseAnOption(browser));
  await browser.waitUntil(saved, 10000, 'another day reaching IndexedDB');
  await browser.evaluate(meddle('/save/save.db', '(r) => Object.assign(r, { timestamp: "1890-01-01" })'));
  await browser.evaluate(meddle('/save/notes', '() => 42'));
  menu = await startAgain();
  check('a save found with a time of text at start still offers Continue', continueOffered(menu));
  check('and the page says it mended what it found',
    await browser.evaluate('window.hopeColony.damagedRecords'));
  continued = await browser.evaluate('window.hopeColony.run("click ContinueButton\\nwait 1")');
  check('Continue brings back the last day', day(continued) === today,
    `day ${day(continued)}, not ${today}`);
  today = day(await chooseAnOption(browser));
  await browser.waitUntil(saved, 10000, 'the next day reaching IndexedDB');
  const keys = await browser.evaluate(meddle('/save/save.db', '(r) => r'));
  check('the record that is not an object is put aside, under a key of its own',
    !keys.includes('/save/notes') && keys.some((k) => /^put-aside:.*\/save\/notes$/.test(k)),
    JSON.stringify(keys));

  // The save turned into a folder: no colony is left in it, but the page puts it aside,
  // says so, and a new game is saved again.
  await browser.evaluate(meddle('/save/save.db', '() => ({ timestamp: new Date(), mode: 16877 })'));
  menu = await startAgain();
  check('a folder where the save belongs is put aside and the player told',
    await browser.evaluate('window.hopeColony.damagedRecords && !!window.hopeColony.notice'));
  check('the colony it replaced cannot be continued', !continueOffered(menu));
  await browser.evaluate(`window.hopeColony.run(${JSON.stringify(NEW_GAME)})`);
  today = day(await chooseAnOption(browser));
  await browser.waitUntil(saved, 10000, 'the new colony reaching IndexedDB');
  menu = await startAgain();
  continued = await browser.evaluate('window.hopeColony.run("click ContinueButton\\nwait 1")');
  check('and the new colony is saved again', continueOffered(menu) && day(continued) === today,
    `day ${day(continued)}, not ${today}`);
} catch (err) {
  checks.broke(err, browser);
} finally {
  await browser.close();
  if (server.listening) server.close();
}
checks.finish();
