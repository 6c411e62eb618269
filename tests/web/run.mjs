// Plays the web build in Debian's Chromium, as a player on a phone would: the page loads, the
// main menu shows, a finger taps Play and steers the stick (a second finger on top), then the
// autopilot wins a map and its bonus round, and a reload finds the balance it earned. Then a
// browser that refuses the page its storage: the game still plays and says progress won't be kept.
// It fails on a game error, a console error, a blank canvas or a page that never finishes loading.
//
//   node tests/web/run.mjs [--site DIR] [--shots DIR]
// DIR defaults to build/web/site (made by ./scripts/web.sh --build-only); screenshots go to
// build/web/screenshots. CHROMIUM names the browser when it is not `chromium` on PATH.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i >= 0 && process.argv[i + 1] ? path.resolve(process.argv[i + 1]) : fallback;
};
const site = arg('--site', path.join(root, 'build/web/site'));
const shots = arg('--shots', path.join(root, 'build/web/screenshots'));

// Software WebGL is slow: these bound each stage, and the whole run stops at the last one.
const LOAD_MS = 180_000;
const PLAY_MS = 480_000;
const RUN_MS = 900_000;
// The phone: a 9:16 viewport, so the game's 720x1280 layout maps onto it exactly.
const PHONE = { width: 360, height: 640 };
// The Play button's centre in the layout: the middle, 210 of 1280 above the bottom.
const PLAY_BUTTON = { x: 0.5, yFromBottom: 210 / 1280 };

const started = Date.now();
const say = (text) => console.log(`[browser test ${((Date.now() - started) / 1000).toFixed(1)}s] ${text}`);

class Failure extends Error {}
const fail = (text) => {
  throw new Failure(text);
};

function findChromium() {
  const named = process.env.CHROMIUM;
  if (named) return named;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  fail("Debian's chromium is not installed (apt-get install chromium), and CHROMIUM names no browser");
}

// Python's http.server on a free port of the loopback address; resolves to its base address.
function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', dir], {
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    const timer = setTimeout(() => reject(new Failure('the local web server did not start within 20 s')), 20_000);
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const m = text.match(/port (\d+)/);
      if (m) {
        clearTimeout(timer);
        resolve({ server, base: `http://127.0.0.1:${m[1]}/` });
      }
    });
    server.stderr.resume();
    server.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Failure(`the local web server stopped (exit code ${code})`));
    });
  });
}

// The game's published facts, or null before the game has started.
const facts = (page) => page.evaluate(() => (window.obstacleDash ? { ...window.obstacleDash } : null));

// Waits until `test(facts)` holds; fails with `what`, the last facts and the page's visible text.
async function waitFor(page, what, test, ms, errors) {
  const until = Math.min(Date.now() + ms, started + RUN_MS);
  let last = null;
  while (Date.now() < until) {
    if (errors.length) fail(`the page reported an error while waiting for ${what}:\n  ${errors.join('\n  ')}`);
    last = await facts(page);
    if (last && last.contentErrors > 0) fail(`the game's content failed to load: ${last.firstContentError}`);
    if (last && test(last)) return last;
    await page.waitForTimeout(100);
  }
  const text = (await page.evaluate(() => document.body.innerText).catch(() => '')).trim().slice(0, 200);
  if (!last)
    fail(`the game never started within ${ms / 1000} s while waiting for ${what}: the loading bar is stuck` +
      (text ? ` (the page shows: "${text}")` : ''));
  fail(`no ${what} within ${ms / 1000} s; the game's state: ${JSON.stringify(last)}`);
}

// A screenshot of the canvas, saved, and checked to hold a picture rather than one flat colour.
// With `world`, the 3D must show too: the UI alone over an undrawn (black) world is a failure.
async function picture(page, name, { world = false } = {}) {
  const canvas = page.locator('canvas').first();
  const file = path.join(shots, `${name}.png`);
  const png = await canvas.screenshot({ path: file });
  const spread = await page.evaluate(async (b64) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const c = new OffscreenCanvas(image.width, image.height);
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const data = g.getImageData(0, 0, image.width, image.height).data;
    const counts = new Map();
    let samples = 0;
    let black = 0;
    for (let y = 0; y < image.height; y += 4)
      for (let x = 0; x < image.width; x += 4) {
        const i = (y * image.width + x) * 4;
        const key = (data[i] >> 3) * 1024 + (data[i + 1] >> 3) * 32 + (data[i + 2] >> 3);
        counts.set(key, (counts.get(key) || 0) + 1);
        samples++;
        if (data[i] < 16 && data[i + 1] < 16 && data[i + 2] < 16) black++;
      }
    return { colours: counts.size, commonest: Math.max(...counts.values()) / samples, black: black / samples };
  }, png.toString('base64'));
  if (spread.colours < 16 || spread.commonest > 0.9)
    fail(`the ${name} screenshot is blank: ${spread.colours} colours, ${Math.round(spread.commonest * 100)} % of it one colour (${file})`);
  if (world && spread.black > 0.25)
    fail(`the ${name} screenshot has no world behind its UI: ${Math.round(spread.black * 100)} % of it black (${file})`);
  say(`screenshot ${file}: ${spread.colours} colours, ${Math.round(spread.black * 100)} % black`);
}

async function canvasBox(page) {
  const box = await page.locator('canvas').first().boundingBox();
  if (!box || box.width < 100 || box.height < 100) fail(`the canvas does not fill the page: ${JSON.stringify(box)}`);
  const aspect = box.width / box.height;
  if (Math.abs(aspect - 9 / 16) > 0.02) fail(`the canvas is not portrait 9:16 on a phone: ${box.width}x${box.height}`);
  return box;
}

// A phone-sized touch page in a context of its own (its own storage), its errors gathered in
// `errors`; `setup` runs in the page before the game's scripts.
async function phonePage(browser, errors, setup) {
  const context = await browser.newContext({ viewport: PHONE, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  if (setup) await context.addInitScript(setup);
  const page = await context.newPage();
  page.on('pageerror', (e) => errors.push(`page error: ${e.message}`));
  page.on('crash', () => errors.push('the page crashed'));
  return { context, page };
}

async function run(browser, base) {
  const errors = [];
  const { context, page } = await phonePage(browser, errors);
  page.on('console', (m) => {
    // The server has no icon; that one request is not the game's.
    if (m.type() === 'error' && !(m.location().url || '').endsWith('/favicon.ico')) errors.push(`console: ${m.text()}`);
  });

  say(`loading ${base}`);
  await page.goto(base, { waitUntil: 'load', timeout: LOAD_MS });
  let state = await waitFor(page, 'main menu', (f) => f.view === 'Mainmenu', LOAD_MS, errors);
  if (!state.savesKept) fail('the browser gave the page no lasting storage: saves would be lost');
  const startBalance = state.balance;
  say(`main menu, balance ${startBalance}`);
  await page.waitForTimeout(1500); // the menu's show animation
  await picture(page, 'menu', { world: true });

  // One finger on Play; the sound plays by then (a phone's browser holds it back until a gesture;
  // headless Chromium doesn't, even with --autoplay-policy=user-gesture-required, so this finds
  // audio that failed to open or stayed suspended).
  const sound = () => page.evaluate(() => {
    const sdl = typeof Module == 'object' && Module.SDL2;
    return sdl && sdl.audioContext ? sdl.audioContext.state : 'no audio context';
  });
  const soundBefore = await sound();
  const box = await canvasBox(page);
  await page.touchscreen.tap(box.x + box.width * PLAY_BUTTON.x, box.y + box.height * (1 - PLAY_BUTTON.yFromBottom));
  await waitFor(page, 'run after tapping Play', (f) => f.view === 'InGame', 20_000, errors);
  let soundAfter = await sound();
  for (let i = 0; i < 20 && soundAfter !== 'running'; i++) {
    await page.waitForTimeout(100);
    soundAfter = await sound();
  }
  if (soundAfter !== 'running') fail(`the sound did not start with the first touch: ${soundBefore} before, ${soundAfter} after`);
  say(`tapped Play: the run started, sound ${soundBefore} -> ${soundAfter}`);

  // The stick: a finger down in the lower half and pushed forward moves the character; a second
  // finger comes and goes, and the first one still steers it.
  const cdp = await context.newCDPSession(page);
  const stick = { x: box.x + box.width * 0.5, y: box.y + box.height * 0.8, id: 1 };
  const other = { x: box.x + box.width * 0.8, y: box.y + box.height * 0.3, id: 2 };
  const touch = (type, touchPoints) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  const placed = (f) => typeof f.characterX == 'number' && typeof f.characterZ == 'number';
  const movedFrom = (from) => (f) => placed(f) && Math.hypot(f.characterX - from.characterX, f.characterZ - from.characterZ) > 0.3;
  const still = await waitFor(page, 'the character in play', placed, 10_000, errors);
  // (Chromium's touchEnd lifts the fingers it lists; the others stay down.)
  await touch('touchStart', [stick]);
  for (let i = 1; i <= 5; i++) {
    await touch('touchMove', [{ ...stick, y: stick.y - i * 8 }]);
    await page.waitForTimeout(50);
  }
  await waitFor(page, 'the stick moving the character', movedFrom(still), 5_000, errors);
  await picture(page, 'play', { world: true });
  const held = { ...stick, y: stick.y - 40 };
  await touch('touchStart', [held, other]);
  await page.waitForTimeout(200);
  await touch('touchEnd', [other]);
  const afterSecond = await waitFor(page, 'the game after the second finger', placed, 1_000, errors);
  await touch('touchMove', [{ ...held, x: held.x + 25 }]);
  await waitFor(page, 'the first finger steering after the second lifted', movedFrom(afterSecond), 5_000, errors);
  await touch('touchEnd', [{ ...held, x: held.x + 25 }]);
  const lifted = await waitFor(page, 'the game after the fingers lifted', placed, 1_000, errors);
  await waitFor(page, 'game still running after two fingers', (f) => f.frames > lifted.frames + 10, 5_000, errors);
  say(`the stick moved the character from (${still.characterX.toFixed(1)}, ${still.characterZ.toFixed(1)}) to (${lifted.characterX.toFixed(1)}, ${lifted.characterZ.toFixed(1)})`);

  // A hidden tab pauses the game (and saves); shown again, it plays on.
  const showTab = (hidden) =>
    page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  await showTab(true);
  await waitFor(page, 'pause when the tab is hidden', (f) => f.paused === true, 5_000, errors);
  await showTab(false);
  await waitFor(page, 'the game playing on when the tab is shown', (f) => f.paused === false, 5_000, errors);
  say('a hidden tab paused the game, and showing it resumed');

  // The autopilot plays from the menu through a won map and its bonus round, and claims.
  say('reloading with the autopilot');
  await page.goto(new URL('?autoplay=1', base).href, { waitUntil: 'load', timeout: LOAD_MS });
  await waitFor(page, 'main menu after the reload', (f) => f.view === 'Mainmenu', LOAD_MS, errors);
  await waitFor(page, 'run started by the autopilot', (f) => f.view === 'InGame', 60_000, errors);
  await waitFor(page, 'win screen', (f) => f.view === 'EndGame', PLAY_MS, errors);
  await waitFor(page, 'bonus round', (f) => f.view === 'InGame', 60_000, errors);
  await waitFor(page, 'end of the bonus round', (f) => f.view === 'EndBonusGame', PLAY_MS, errors);
  await picture(page, 'bonus-end');
  state = await waitFor(page, 'claimed diamonds', (f) => f.balance > startBalance, 60_000, errors);
  const earned = state.balance;
  // Saved once the copy to the browser's storage has finished, a second later at the latest.
  const since = state.frames;
  await waitFor(page, 'saves copied to the browser storage', (f) => !f.saving && f.frames > since + 30, 30_000, errors);
  say(`won a map and its bonus: balance ${startBalance} -> ${earned}`);

  say('reloading to find the balance kept');
  await page.goto(base, { waitUntil: 'load', timeout: LOAD_MS });
  state = await waitFor(page, 'main menu after the last reload', (f) => f.view === 'Mainmenu', LOAD_MS, errors);
  if (state.balance !== earned) fail(`the balance was not kept across a reload: ${earned} before, ${state.balance} after`);
  say(`balance ${state.balance} kept across the reload`);
  if (errors.length) fail(`the page reported errors:\n  ${errors.join('\n  ')}`);
  await context.close();
}

// A browser that refuses the page its storage (private mode, blocked site data): every open of
// IndexedDB fails, a moment later, as those browsers do. The game plays on memory and says so once.
async function runWithoutStorage(browser, base) {
  const errors = [];
  const { context, page } = await phonePage(browser, errors, () => {
    IDBFactory.prototype.open = function () {
      const request = {};
      setTimeout(() => {
        request.error = new DOMException('The user denied permission to access the database.', 'SecurityError');
        if (request.onerror) request.onerror({ target: request, preventDefault() {} });
      }, 10);
      return request;
    };
  });
  say('loading with the storage blocked');
  await page.goto(base, { waitUntil: 'load', timeout: LOAD_MS });
  const state = await waitFor(page, 'main menu without storage', (f) => f.view === 'Mainmenu' && f.notice, LOAD_MS, errors);
  if (state.savesKept) fail('the storage was blocked, yet the game says its saves are kept');
  if (!/won't be kept/.test(state.notice)) fail(`no notice that progress won't be kept; the notice says: "${state.notice}"`);
  await page.waitForTimeout(1000);
  await picture(page, 'no-storage');
  say(`without storage the game plays and says: "${state.notice.split('\n')[0]}"`);
  await context.close();
}

// A store that answers only after the game gave up waiting for it: the game plays on memory,
// and the late answer must not fill the data folder under it.
async function runWithLateStorage(browser, base) {
  const errors = [];
  const { context, page } = await phonePage(browser, errors, () => {
    if (!location.search.includes('late-store')) return;
    const open = IDBFactory.prototype.open;
    IDBFactory.prototype.open = function (...args) {
      const real = open.apply(this, args);
      const request = {};
      real.onupgradeneeded = (e) => request.onupgradeneeded && request.onupgradeneeded(e);
      real.onerror = (e) => {
        request.error = real.error;
        if (request.onerror) request.onerror(e);
      };
      real.onsuccess = () =>
        setTimeout(() => {
          request.result = real.result;
          if (request.onsuccess) request.onsuccess({ target: request });
        }, 7000);
      return request;
    };
  });
  say('loading once to store a file, then with a store that answers late');
  await page.goto(base, { waitUntil: 'load', timeout: LOAD_MS });
  await waitFor(page, 'main menu before the late store', (f) => f.view === 'Mainmenu' && f.savesKept, LOAD_MS, errors);
  await page.evaluate(() => new Promise((resolve) => {
    FS.writeFile('/data/late-marker', 'stored');
    FS.syncfs(false, resolve);
  }));
  await page.goto(new URL('?late-store=1', base).href, { waitUntil: 'load', timeout: LOAD_MS });
  const state = await waitFor(page, 'main menu with the late store', (f) => f.view === 'Mainmenu', LOAD_MS, errors);
  if (state.savesKept) fail('the store did not answer in time, yet the game says its saves are kept');
  await page.waitForTimeout(4000); // past the store's late answer
  if (await page.evaluate(() => FS.analyzePath('/data/late-marker').exists))
    fail("the store's late answer filled the data folder under the running game");
  if (errors.length) fail(`the page reported errors:\n  ${errors.join('\n  ')}`);
  say('a store that answered late left the running game on memory');
  await context.close();
}

async function main() {
  if (!fs.existsSync(path.join(site, 'index.html')))
    fail(`no web build at ${site} (./scripts/web.sh --build-only makes it)`);
  fs.mkdirSync(shots, { recursive: true });
  const executablePath = findChromium();
  const { server, base } = await serve(site);
  let browser;
  try {
    const args = [
      '--use-angle=swiftshader',
      '--enable-unsafe-swiftshader',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--no-first-run',
      '--disable-quic',
    ];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    browser = await chromium.launch({ executablePath, args, headless: true, timeout: 60_000 });
    await run(browser, base);
    await runWithoutStorage(browser, base);
    await runWithLateStorage(browser, base);
  } finally {
    if (browser) await browser.close().catch(() => {});
    server.kill();
  }
}

const watchdog = setTimeout(() => {
  console.error(`[browser test] FAILED: the whole run took over ${RUN_MS / 1000} s`);
  process.exit(1);
}, RUN_MS + 60_000);
watchdog.unref();

main().then(
  () => {
    say('passed');
    process.exit(0);
  },
  (e) => {
    console.error(`[browser test] FAILED: ${e instanceof Failure ? e.message : e.stack || e}`);
    process.exit(1);
  },
);
