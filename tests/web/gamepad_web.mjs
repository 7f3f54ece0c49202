// A game controller in the browser build, in headless Chromium on a desktop
// page (1024x768, no touch): a pad the page reads through the Gamepad API
// (navigator.getGamepads, here a stand-in object the test moves) drives the
// game as on the desktop. The d-pad walks the focus ring and A presses the
// focused button: Play, bunch 1, level 1; Y on the play screen is the hint
// button (one hint spent in the store); Start opens the pause panel, whose
// music switch the ring and A flip (stored), and B closes it. The left
// stick's very first lean moves the cursor (SDL keeps an axis's first value
// out of its events when it never saw the axis at rest; the game reads the
// axes as SDL holds them). No console errors or page errors. Prints "N
// passed, N failed".
//   node tests/web/gamepad_web.mjs SITE_DIR
import { chromium } from 'playwright-core';
import { check, launchOptions, serveSite, summary } from './web_lib.mjs';

const SITE = process.argv[2];
if (!SITE) {
  console.error('usage: node tests/web/gamepad_web.mjs SITE_DIR');
  process.exit(2);
}

// The standard layout's buttons (the Gamepad API's "standard" mapping).
const A = 0, B = 1, Y = 3, START = 9, DPAD_DOWN = 13;

// Inside the page: one pad, which the test presses through window.__pad.
function standInPad() {
  const pad = {
    id: 'stand-in pad', index: 0, connected: true, mapping: 'standard', timestamp: 1, axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  navigator.getGamepads = () => [pad, null, null, null];
  window.__pad = {
    button(i, down) { pad.buttons[i].pressed = down; pad.buttons[i].value = down ? 1 : 0; pad.timestamp += 1; },
    axis(i, v) { pad.axes[i] = v; pad.timestamp += 1; },
  };
}

async function main() {
  const server = await serveSite(SITE);
  const browser = await chromium.launch(launchOptions());
  const problems = [];
  const lines = [];
  try {
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
    await context.addInitScript(standInPad);
    const page = await context.newPage();
    page.on('console', (m) => {
      lines.push(m.text());
      if (m.type() === 'error') problems.push('console error: ' + m.text());
    });
    page.on('pageerror', (e) => problems.push('page error: ' + e.message));
    await page.goto(server.url);
    await page.waitForFunction(() => window.Module && window.Module.qmFirstFrameMs !== undefined, null,
      { timeout: 60000 });
    const screenIn = async () => {
      await page.waitForTimeout(100);
      await page.waitForFunction(() => window.Module.qmWaiting === 0, null, { timeout: 60000 });
      await page.waitForTimeout(1200);  // the fade
    };
    const press = async (button, times = 1) => {
      for (let i = 0; i < times; ++i) {
        await page.evaluate((b) => window.__pad.button(b, true), button);
        await page.waitForTimeout(120);
        await page.evaluate((b) => window.__pad.button(b, false), button);
        await page.waitForTimeout(120);
      }
    };
    const store = (key) => page.evaluate((k) => window.Module.qmStoreGet(k), key);
    await page.waitForTimeout(500);
    check(lines.some((l) => l.includes('game controller') && l.includes('connected')), 'the page\'s pad is opened');

    // The ring: settings, reward, Play on the menu; home, music, bunch 1;
    // back, home, music, level 1.
    await press(DPAD_DOWN, 3);
    await press(A);
    await screenIn();
    await press(DPAD_DOWN, 3);
    await press(A);
    await screenIn();
    await press(DPAD_DOWN, 4);
    await press(A);
    await screenIn();
    const hints = await store('NHINTS');
    await press(Y);
    await page.waitForTimeout(300);
    check(await store('NHINTS') === hints - 1, 'd-pad and A reach level 1, Y spends a hint', `${hints} -> ${await store('NHINTS')}`);

    // Start: the pause panel, its close button then the music switch.
    const music = await store('MUSIC1');
    await press(START);
    await page.waitForTimeout(600);
    await press(DPAD_DOWN, 2);
    await press(A);
    await page.waitForTimeout(200);
    check(await store('MUSIC1') === 1 - music, 'Start pauses, the ring and A flip the panel\'s music switch');
    await press(B);
    await page.waitForTimeout(600);

    // The cursor starts at the screen's centre; after the stick leans down,
    // A's tap lands lower (the play screen logs every lift's place, in half
    // design units, y up).
    await page.evaluate(() => window.__pad.axis(1, 0.8));
    await page.waitForTimeout(400);
    await page.evaluate(() => window.__pad.axis(1, 0));
    await page.waitForTimeout(200);
    const before = lines.length;
    await press(A);
    await page.waitForTimeout(300);
    const lift = lines.slice(before).find((l) => l.startsWith('debug: Use_Obj['));
    const y = lift ? Number(/SCALE_Y\*([-\d.]+)/.exec(lift)?.[1]) * 2 : NaN;
    check(y < 384 - 20, 'the left stick\'s first lean moves the cursor down', lift || 'no tap seen');
  } finally {
    await browser.close();
    await server.stop();
  }
  for (const p of problems) check(false, p);
  if (!problems.length) check(true, 'no console errors or page errors');
  process.exit(summary('gamepad'));
}

main().catch((e) => { console.error(e); process.exit(1); });
