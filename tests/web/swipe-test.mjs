// The web version on a phone of 390×844 CSS px at three device pixels each, with touch: a
// thumb swipes the card to the left and then to the right, and each time the option on that
// side is chosen (lit while the finger holds, its effects applied once it lifts); a short
// drag springs back and changes nothing; with the stores emptied, an option they cannot pay
// is marked before the tap, and a tap on it changes nothing and names the stock that is
// short. Screenshots of the held drags and the refused tap go to the folder given
// (build/web-test/ by default).
//
//   node tests/web/swipe-test.mjs SITE_FOLDER [SCREENSHOT_FOLDER]
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { Browser } from './Browser.mjs';
import { Checks } from './Checks.mjs';
import { NEW_GAME } from './Journeys.mjs';
import { serve } from '../../scripts/web-serve.mjs';

const site = resolve(process.argv[2] ?? 'build/web');
const shots = resolve(process.argv[3] ?? 'build/web-test');
mkdirSync(shots, { recursive: true });


const checks = new Checks('swipe test');
const check = (what, ok, detail) => checks.check(what, ok, detail);

function find(dump, name) {
  return dump.objects.find((o) => o.name === name && o.activeInHierarchy);
}
function cardOf(dump) {
  const card = dump.objects.find((o) => o.name.startsWith('Card_') && o.activeInHierarchy);
  if (!card) throw new Error('no card is on show');
  return card;
}
// What the player reads of the colony: the four stocks, hope and the day.
function colony(dump) {
  const number = (name) => Number(find(dump, name).controls.text);
  return {
    stocks: ['ironText', 'WaterText', 'OilText', 'FoodText'].map(number),
    hope: find(dump, 'HopeBar').controls.value,
    day: number('TimeText'),
  };
}
// The direction the card shows an option moving each stock and hope: +1, -1 or 0.
function marks(dump, option) {
  const sign = (kind) => {
    const mark = find(dump, `Option${option}Preview${kind}`);
    if (!mark) return 0;
    return mark.controls.text.includes('▲') ? 1 : -1;
  };
  return { stocks: [0, 1, 2, 3].map(sign), hope: sign(4) };
}

// The logical screen (1080 wide) fills the phone's width and sits in the middle of its height.
const scale = 390 / 1080;
const top = (844 - 1920 * scale) / 2;
const toPage = ([x, y]) => [x * scale, top + y * scale];

const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await Browser.launch({ width: 390, height: 844, touch: true, scale: 3 });
const run = (text) => browser.evaluate(`window.hopeColony.run(${JSON.stringify(text)})`);

// The card on show once its options take a tap: a card whose mood changes the sky keeps
// both locked while the colours fade, and a new card rests a moment before it answers. An
// explanation that comes up over it (the balance's, when the balance first moves) is read
// and put away, as a player does: the card under it moves for no drag.
async function readyCard() {
  for (let i = 0; i < 20; i++) {
    const dump = await run('wait 0.5');
    const explanation = dump.objects.find(
      (o) => /^ExplanationClose\[\d+\]$/.test(o.name) && o.activeInHierarchy);
    if (explanation) {
      await run(`click ${explanation.name}`);
      continue;
    }
    const options = [1, 2].map((n) => find(dump, `Option${n}`));
    if (options.every((o) => o && o.controls.interactable)) return dump;
  }
  throw new Error('the card\'s options never came to take a tap');
}

try {
  await browser.goto(url);
  await browser.waitUntil('window.hopeColony && (window.hopeColony.started || !!window.hopeColony.failed)',
    20000, 'the game starting');
  check('the game starts at three device pixels a CSS pixel',
    await browser.evaluate('window.hopeColony.started && window.devicePixelRatio === 3'),
    await browser.evaluate('window.hopeColony.failed'));
  const arrived = await run(NEW_GAME);
  check('a new game reaches the colony', arrived.scene === 'Game', arrived.scene);

  for (const [side, option, dx] of [['left', 1, -160], ['right', 2, 160]]) {
    const before = await readyCard();
    const card = cardOf(before);
    const [x, y] = toPage([card.rect[0] + card.rect[2] / 2, card.rect[1] + card.rect[3] / 2]);
    // A third of the card is 113 CSS px on this phone: 160 is past it.
    await browser.press(x, y, dx, 8);
    const held = await run('wait 0.3');
    await browser.screenshot(join(shots, `swipe-${side}.png`));
    const moved = cardOf(held).rect[0] - card.rect[0];
    check(`the card follows the thumb to the ${side}`,
      Math.sign(moved) === Math.sign(dx) && Math.abs(moved) > 300, `moved ${moved} px`);
    check(`option ${option} lights up as the one a release would choose`,
      !!find(held, `Option${option}Light`) && !find(held, `Option${3 - option}Light`));
    await browser.lift();
    const after = await run('wait 0.5');
    const was = colony(before);
    const now = colony(after);
    const refused = !!find(after, 'NotEnoughSourceText');
    if (refused) {
      // The first cards are drawn at random, and an option may cost more than a new colony
      // holds: then the swipe meets the notice its tap would meet, and nothing is paid.
      check(`the swipe to the ${side} asks option ${option}, which the stores cannot pay`,
        now.day === was.day && JSON.stringify(now.stocks) === JSON.stringify(was.stocks));
      await run('wait 1');
      continue;
    }
    const expected = marks(before, option);
    const seen = { stocks: now.stocks.map((v, i) => Math.sign(v - was.stocks[i])),
      hope: Math.sign(now.hope - was.hope) };
    check(`the swipe to the ${side} chooses option ${option}: the day moves on`,
      now.day === was.day + 1, `day ${was.day} then ${now.day}`);
    check(`and the stocks and hope move as option ${option} shows`,
      JSON.stringify(seen) === JSON.stringify(expected),
      `${JSON.stringify(seen)} against ${JSON.stringify(expected)}`);
    check('and the next card is dealt in its place', cardOf(after).name !== card.name &&
      cardOf(after).rect[0] === card.rect[0], cardOf(after).name);
  }

  // A short drag: 80 CSS px, under the third.
  const before = await readyCard();
  const card = cardOf(before);
  const [x, y] = toPage([card.rect[0] + card.rect[2] / 2, card.rect[1] + card.rect[3] / 2]);
  await browser.press(x, y, -80, 0);
  const held = await run('wait 0.3');
  await browser.screenshot(join(shots, 'swipe-short.png'));
  check('a short drag moves the card a little and only lets option 1 glow',
    cardOf(held).rect[0] < card.rect[0] && !find(held, 'Option2Light'));
  await browser.lift();
  const after = await run('wait 1');
  check('let go, it springs back and nothing changes',
    cardOf(after).name === card.name && cardOf(after).rect[0] === card.rect[0] &&
    JSON.stringify(colony(after)) === JSON.stringify(colony(before)) &&
    !find(after, 'Option1Light'),
    JSON.stringify([cardOf(after).rect, colony(before), colony(after)]));

  // The whole stock goes on the harbour: from then on an option that asks for any of it is
  // more than the colony holds, and says so before it is tapped.
  await run('click Buttons[1]\nwait 0.3\nclick İnşaEtButtons[0]\nwait 0.3\nclick BuildingClose\nwait 0.3');
  let unpaid = null;
  // Should the harbour be more than the first cards left (a card may have spent a store
  // under its price), the cards spend what is left: the option that takes the most stocks is
  // taken until one asks for more than there is.
  const spends = (dump, n) => marks(dump, n).stocks.filter((s) => s < 0).length;
  for (let i = 0; i < 40 && !unpaid; i++) {
    const dump = await readyCard();
    const option = [1, 2].find((n) => find(dump, `Option${n}Short`));
    if (option) {
      unpaid = { dump, option };
      break;
    }
    const take = spends(dump, 1) !== spends(dump, 2)
      ? (spends(dump, 1) > spends(dump, 2) ? 1 : 2)
      : (marks(dump, 1).hope > 0 ? 1 : 2);
    await run(`click Option${take}\nwait 0.5`);
  }
  check('a card comes whose option the emptied stores cannot pay', !!unpaid);
  if (unpaid) {
    const { dump, option } = unpaid;
    const bar = find(dump, `Option${option}`);
    check(`option ${option} is marked before the tap: dimmed, with its not-enough sign`,
      bar.controls.dimmed === true && !!find(dump, `Option${option}Short`),
      JSON.stringify(bar.controls));
    const [x, y] = toPage([bar.rect[0] + bar.rect[2] / 2, bar.rect[1] + bar.rect[3] / 2]);
    await browser.tap(x, y);
    const after = await run('wait 0.2');
    await browser.screenshot(join(shots, 'unaffordable-tap.png'));
    check('the thumb\'s tap on it changes nothing: the same stores, hope and day',
      JSON.stringify(colony(after)) === JSON.stringify(colony(dump)) &&
      cardOf(after).name === cardOf(dump).name,
      JSON.stringify([colony(dump), colony(after)]));
    const notice = find(after, 'NotEnoughSourceText');
    const names = [['iron', 'demir'], ['water', 'su'], ['oil', 'petrol'], ['food', 'gıda']];
    // The stocks short: those whose price on the option is more than the store holds.
    const held = colony(dump).stocks;
    const asked = [0, 1, 2, 3].filter((i) => {
      const mark = find(dump, `Option${option}Preview${i}`);
      const price = mark && mark.controls.text.includes('▼')
        ? Number(mark.controls.text.replace(/[^0-9]/g, '')) : 0;
      return price > held[i];
    });
    const text = notice ? notice.controls.text.toLowerCase() : '';
    const named = asked.length === 4 ? /every store|hiçbir ambar/.test(text)
      : asked.every((i) => names[i].some((word) => text.includes(word)));
    check('and the notice names the stock that is short', !!notice && asked.length > 0 && named,
      `${text} for stocks ${asked}`);
  }
} catch (err) {
  checks.broke(err, browser);
} finally {
  await browser.close();
  if (server.listening) server.close();
}
console.log(`Screenshots in ${shots}`);
checks.finish();
