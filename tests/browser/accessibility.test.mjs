// The report page checked by axe-core in a real browser, as the real synthese
// writes it from the committed fixture share and rules: as first shown, then
// with a computer, a title and a program opened (the lists the script draws).
// Usage: node accessibility.test.mjs PATH/TO/synthese FIXTURE_FOLDER
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { launchChromium } from "./chromium.mjs";

const [synthese, fixture] = process.argv.slice(2);
const folder = mkdtempSync(join(tmpdir(), "synthese-axe-"));
const share = join(folder, "share");
const report = join(folder, "rapport");
const pageUrl = pathToFileURL(join(report, "synthese.html")).href;
const axePath = createRequire(import.meta.url).resolve("axe-core/axe.min.js");

let chromium;
before(async () => {
  cpSync(join(fixture, "share"), share, { recursive: true });
  execFileSync(synthese, ["--jours", "30", "--attendus", join(fixture, "regles", "attendus.txt"),
                          "--interdits", join(fixture, "regles", "interdits.txt"), share, report],
               { stdio: ["ignore", "ignore", "ignore"] });
  chromium = await launchChromium();
});
after(async () => {
  await chromium?.close();
  rmSync(folder, { recursive: true, force: true });
});

async function open() {
  const page = await chromium.browser.newPage();
  // The page's policy admits only its own script, by digest, so it would refuse
  // axe-core's: this tab alone lets it in. The page as written keeps its policy,
  // and report.test.mjs checks that it refuses what it should.
  await page.setBypassCSP(true);
  await page.goto(pageUrl, { waitUntil: "load" });
  await page.addScriptTag({ path: axePath });
  return page;
}

// A click once the element has settled on screen, as report.test.mjs makes it.
async function press(page, selector) {
  await page.$eval(selector, (node) => node.scrollIntoView({ block: "center" }));
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  await page.click(selector);
}

// axe-core's violations on the page as it stands, one readable line each.
async function violations(page) {
  const found = await page.evaluate(async () => (await window.axe.run(document)).violations.map((violation) => ({
    id: violation.id, impact: violation.impact, targets: violation.nodes.map((node) => node.target.join(" ")),
  })));
  return found.map(({ id, impact, targets }) => `${id} (${impact}): ${targets.join(", ")}`);
}

test("the page as first shown has no accessibility violation", async () => {
  const page = await open();
  assert.deepEqual(await violations(page), []);
  await page.close();
});

test("the page with a computer, a title and a program opened has no accessibility violation", async () => {
  const page = await open();
  await press(page, "#c3 .poste");  // PC-ATELIER, with programs
  await page.waitForSelector("#c3 .programmes-du-poste");
  await press(page, "#t1 > td > details > summary");
  await page.waitForSelector("#t1 .versions");
  await press(page, "#p1 > td > details > summary");
  await page.waitForSelector("#p1 details p");
  assert.deepEqual(await violations(page), []);
  await page.close();
});
