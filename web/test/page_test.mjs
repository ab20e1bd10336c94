// The browser page played as a person on a phone would: Debian's Chromium, driven by Playwright, with touch
// emulation on a 390x844 viewport at device scale 3, the page served from 127.0.0.1.
//
//   node web/test/page_test.mjs [build/web] [--port 8718] [--shots DIR] [--measure FILE] [--scale 3]
//
// 1. The page loads and draws its first frame; the welcome screen opens.
// 2. A tap starts the level; a touch drag to the right steers the player to the right (the page prints
//    the game's events, and the player's position, as JSON lines to the console).
// 3. The arena is drawn: more than twelve colours on the screen and the arena floor's cell colour
//    (from the shipped configuration) on at least a fifth of it.
// 4. The simulated ad network answers on the page's one thread: its initialisation reaches the ads manager.
// 5. The stored level survives a reload: a level completed in the first visit is the level the second
//    visit starts on.
// Prints "N passed, N failed" last; exits non-zero on a failure. --measure writes the load time and
// frame times to FILE as JSON (web/measure.sh uses it).

import { chromium } from 'playwright-core';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
};
const site = path.resolve(args.find((a, i) => !a.startsWith('--') && (i === 0 || !args[i - 1].startsWith('--'))) ??
  path.join(root, 'build/web'));
const port = Number(option('--port', '8718'));
const shots = option('--shots', null);
const measureFile = option('--measure', null);
const scale = Number(option('--scale', '3')); // device pixel ratio
const chromiumPath = process.env.CHROMIUM ?? '/usr/bin/chromium';
if (shots) fs.mkdirSync(shots, { recursive: true });

// ---------------------------------------------------------------------------------------------------
// A static server for the page, on the loopback address only
// ---------------------------------------------------------------------------------------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
function serve() {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = path.join(site, path.normalize(name === '/' ? '/index.html' : name));
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

// ---------------------------------------------------------------------------------------------------
// PNG decoding (8-bit RGB or RGBA, not interlaced: what Chromium's screenshots are)
// ---------------------------------------------------------------------------------------------------
function decodePng(buffer) {
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('ascii', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('unsupported PNG');
      channels = { 2: 3, 6: 4 }[body[9]];
      if (!channels) throw new Error('unsupported PNG colour type ' + body[9]);
    } else if (type === 'IDAT') data.push(body);
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 3);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? line[x - channels] : 0, b = previous[x], c = x >= channels ? previous[x - channels] : 0;
      const predictor = [0, a, b, (a + b) >> 1,
        (() => { const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
          return pa <= pb && pa <= pc ? a : pb <= pc ? b : c; })()][filter];
      line[x] = (line[x] + predictor) & 255;
    }
    for (let x = 0; x < width; ++x) line.copy(pixels, (y * width + x) * 3, x * channels, x * channels + 3);
    previous = line;
  }
  return { width, height, pixels };
}

// ---------------------------------------------------------------------------------------------------
// The checks
// ---------------------------------------------------------------------------------------------------
let passed = 0, failed = 0;
function check(name, ok, detail) {
  if (ok) ++passed;
  else ++failed;
  console.log(`${ok ? 'PASS' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
}

const config = JSON.parse(fs.readFileSync(path.join(root, 'assets/config/GameConfig.json'), 'utf8'));
const cells = config.Player.Customization.PlayerVisuals[0].CellsColor.map((c) => Math.round(c * 255));

/// Opens the page and collects its JSON console lines.
async function open(context, query) {
  const page = await context.newPage();
  const lines = [];
  const problems = [];
  page.on('console', (message) => {
    const text = message.text();
    if (text.startsWith('{')) {
      try { lines.push(JSON.parse(text)); } catch { /* not one of the game's lines */ }
    } else if (message.type() === 'error') problems.push(text);
  });
  page.on('pageerror', (error) => problems.push(String(error)));
  await page.goto(`http://127.0.0.1:${port}/${query}`);
  return { page, lines, problems };
}

async function until(what, predicate, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const value = await predicate();
    if (value) return value;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`timed out after ${seconds} s waiting for ${what}`);
}

async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y]) => ({ x, y, id: 1 })) });
}

const server = await serve();
const browser = await chromium.launch({
  executablePath: chromiumPath,
  headless: true,
  // No GPU here: WebGL 2 runs on Mesa's llvmpipe through ANGLE (several times faster than SwiftShader).
  args: ['--use-gl=angle', '--use-angle=gl-egl', '--ignore-gpu-blocklist', '--enable-gpu', '--no-sandbox'],
});
const measured = {};
try {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: scale, isMobile: true, hasTouch: true,
  });

  // -- first visit -----------------------------------------------------------------------------------
  const first = await open(context, '?events&seed=7');
  const { page, lines } = first;
  const firstFrameMs = await until('the first frame', () => page.evaluate(() => window.arenaFirstFrameMs), 60);
  measured.firstFrameMs = firstFrameMs;
  check('the page draws its first frame', firstFrameMs > 0, `${Math.round(firstFrameMs)} ms after navigation`);
  await until('the welcome screen', () => lines.find((l) => l.event === 'ScreenOpened' && l.screen === 'Screen_Welcome'), 60);
  const levelBefore = lines.at(-1).level;

  const gameTime = () => page.evaluate(() => Module.ccall('arena_game_time', 'number', [], []));
  const audioState = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));

  await page.touchscreen.tap(195, 560);
  const playing = await until('the level to start', () => lines.find((l) => l.state === 'Playing'), 20).catch(() => null);
  check('a tap on the welcome screen starts the level', !!playing);

  const position = () => lines.filter((l) => l.event === 'PlayerPosition').at(-1);
  const before = await until('the player position', position, 10);
  const cdp = await context.newCDPSession(page);
  const frameBefore = before.frame;
  await touch(cdp, 'touchStart', [[195, 560]]);
  for (let step = 1; step <= 10; ++step) {
    await touch(cdp, 'touchMove', [[195 + step * 8, 560]]);
    await page.waitForTimeout(40);
  }
  // Held to the right for a while, as a player steering would.
  await page.waitForTimeout(1500);
  const after = await until('a later player position', () => { const p = position(); return p.frame > frameBefore + 60 && p; }, 10);
  await touch(cdp, 'touchEnd', []);
  // The arena is the world's y-z plane seen along x: screen right is +z, screen up is +y.
  const right = after.z - before.z, up = after.y - before.y;
  check('a touch drag to the right moves the player to the right', right > 0.5 && right > Math.abs(up),
    `moved by ${right.toFixed(2)} right and ${up.toFixed(2)} up`);

  // Frame times of the fight, while the finger steers the player into the bots: the interval between the
  // browser's animation frames (what a player sees) and the game's own work in each.
  if (measureFile) {
    await touch(cdp, 'touchStart', [[195, 560]]);
    await touch(cdp, 'touchMove', [[195, 470]]);
    measured.frames = await page.evaluate(() => new Promise((resolve) => {
      const intervals = [], work = [];
      let last = performance.now();
      const step = (now) => {
        intervals.push(now - last);
        work.push(Module.ccall('arena_last_frame_ms', 'number', [], []));
        last = now;
        if (intervals.length < 60) requestAnimationFrame(step);
        else resolve({ intervals, work });
      };
      requestAnimationFrame(step);
    }));
    await touch(cdp, 'touchEnd', []);
  }

  // A hidden page (another tab, the screen off) pauses: no game time passes and the sound stops; shown
  // again, it goes on. Chromium here never hides a page by itself, so the page is told it is hidden.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await page.waitForTimeout(300);
  const hiddenAt = await gameTime();
  await page.waitForTimeout(1000);
  const hiddenLater = await gameTime();
  const hiddenAudio = await audioState();
  await setHidden(false);
  await until('the game to go on', async () => (await gameTime()) > hiddenLater, 10).catch(() => null);
  const shownLater = await gameTime();
  check('a hidden page pauses the game and its sound', hiddenLater === hiddenAt && hiddenAudio === 'suspended',
    `game time ${hiddenAt.toFixed(3)} -> ${hiddenLater.toFixed(3)} s while hidden, audio ${hiddenAudio}`);
  check('a page shown again goes on', shownLater > hiddenLater && shownLater - hiddenLater < 0.5,
    `game time ${hiddenLater.toFixed(3)} -> ${shownLater.toFixed(3)} s, audio ${await audioState()}`);

  const shot = await page.screenshot();
  if (shots) fs.writeFileSync(path.join(shots, 'playing.png'), shot);
  const image = decodePng(shot);
  const colours = new Set();
  let cellPixels = 0;
  for (let i = 0; i < image.pixels.length; i += 3) {
    const [r, g, b] = [image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]];
    colours.add((r << 16) | (g << 8) | b);
    if (Math.abs(r - cells[0]) <= 12 && Math.abs(g - cells[1]) <= 12 && Math.abs(b - cells[2]) <= 12) ++cellPixels;
  }
  const cellShare = cellPixels / (image.width * image.height);
  check('the screenshot is the phone screen at device scale', image.width === 390 * scale && image.height === 844 * scale,
    `${image.width}x${image.height}`);
  check('the arena is drawn in more than twelve colours', colours.size > 12, `${colours.size} colours`);
  check('the floor cells cover at least a fifth of the view', cellShare >= 0.2, `${(cellShare * 100).toFixed(1)} %`);

  // The page has no threads: the network's callbacks come through the main-thread dispatcher. Mediation
  // starts when the remote settings time out, and the network reports ready after its initialisation delay.
  const initialised = await until('the ad network', () => lines.find((l) => l.event === 'AdsMediationInitialized'), 20)
    .catch(() => null);
  check("the ad network's callbacks reach the game", !!initialised,
    initialised ? `mediation ready at ${initialised.time} s of game time` : 'no initialisation');

  // -- the stored level survives a reload --------------------------------------------------------------
  const taken = await page.evaluate(() => Module.ccall('arena_simulate', 'number', ['string'], ['LevelCompleted']));
  const completed = await until('the level to complete', () => lines.find((l) => 'level' in l && l.level !== levelBefore), 20).catch(() => null);
  check('a completed level is stored', taken === 0 && !!completed, completed ? `level ${levelBefore} -> ${completed.level}` : '');
  await until('the store to reach IndexedDB', () => page.evaluate(() => Module.arenaDataSaves > 0 && !Module.arenaDataSyncing()), 10);
  const saved = completed ? completed.level : levelBefore + 1;
  lines.length = 0;
  await page.reload();
  const reloaded = await until('the first event after the reload', () => lines.find((l) => 'level' in l), 60).catch(() => null);
  check('the stored level survives a reload', reloaded && reloaded.level === saved,
    `stored ${saved}, read back ${reloaded ? reloaded.level : 'nothing'}`);
  check('the page reported no errors', first.problems.length === 0, first.problems.join(' | '));
  if (shots) fs.writeFileSync(path.join(shots, 'reloaded.png'), await page.screenshot());
} catch (error) {
  check('the page test ran to its end', false, error.message);
} finally {
  await browser.close();
  server.close();
}
if (measureFile) fs.writeFileSync(measureFile, JSON.stringify(measured));
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
