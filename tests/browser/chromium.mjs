// Debian's Chromium, headless, as the tests and the benchmark start it: no
// sandbox (we run as root), nothing that reaches for the network, a profile of its own.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";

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

// Types into a box as a person does, then waits until the box holds the whole
// text, so that what is read next follows the last keystroke.
export async function typeInto(page, selector, text) {
  const value = (await page.$eval(selector, (input) => input.value)) + text;
  await page.type(selector, text);
  await page.waitForFunction((selector, value) => document.querySelector(selector).value === value, {}, selector, value);
}
