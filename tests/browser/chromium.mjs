// Debian's Chromium, headless, as the tests and the benchmark start it: no
// sandbox (we run as root), nothing that reaches for the network, a profile of its own.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { need } from "./modules.mjs";

const { default: puppeteer } = await need("puppeteer-core");

export async function launchChromium() {
  const profile = mkdtempSync(join(tmpdir(), "chromium-profile-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: [
      "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync",
      `--user-data-dir=${profile}`,
    ],
    protocolTimeout: 120000,
  });
  return {
    browser,
    async close() {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A fresh tab on a page, recording every request, dialog (dismissed) and error it makes.
// Without script, it is the page a browser that runs none shows. Bypassing the page's
// security policy is for a tab that must run a script of its own in the page.
export async function openPage(chromium, url, { script = true, bypassPolicy = false } = {}) {
  const page = await chromium.browser.newPage();
  const seen = { requests: [], dialogs: [], errors: [] };
  page.on("request", (request) => seen.requests.push(request.url()));
  page.on("dialog", async (dialog) => { seen.dialogs.push(dialog.message()); await dialog.dismiss(); });
  page.on("pageerror", (error) => seen.errors.push(error.message));
  page.on("console", (message) => { if (message.type() === "error") seen.errors.push(message.text()); });
  await page.setBypassCSP(bypassPolicy);
  await page.setJavaScriptEnabled(script);
  await page.goto(url, { waitUntil: "load" });
  return { page, seen };
}

// A click as a person makes it, once the element has settled on screen: rows
// off screen are laid out only when scrolled to, which moves what is below.
export async function press(page, selector, options) {
  await page.$eval(selector, (node) => node.scrollIntoView({ block: "center" }));
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  await page.click(selector, options);
}

// Types into a box as a person does, then waits until the box holds the whole
// text, so that what is read next follows the last keystroke.
export async function typeInto(page, selector, text) {
  const value = (await page.$eval(selector, (input) => input.value)) + text;
  await page.type(selector, text);
  await page.waitForFunction((selector, value) => document.querySelector(selector).value === value, {}, selector, value);
}

// Each word of the cells, laid out: its pieces' tops. A word broken in the middle has more than one.
export const brokenWords = (page, selector) => page.$$eval(selector, (cells) => {
  const broken = [];
  for (const cell of cells) {
    const walker = document.createTreeWalker(cell, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      for (const found of node.textContent.matchAll(/[^\s-]+/g)) {
        if (found[0].length > 40) continue;  // a long word without a place to break may still break
        const range = document.createRange();
        range.setStart(node, found.index);
        range.setEnd(node, found.index + found[0].length);
        const tops = new Set(Array.from(range.getClientRects(), (rect) => Math.round(rect.top)));
        if (tops.size > 1) broken.push(found[0]);
      }
    }
  }
  return broken;
});
