// The report page checked by axe-core in a real browser, as the real synthese
// writes it from the committed fixture share and rules: as first shown, then
// with a computer, a title and a program opened (the lists the script draws),
// and the next day's, with a change of each kind drawn.
// Usage: node accessibility.test.mjs PATH/TO/synthese FIXTURE_FOLDER
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFileSync, cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, utimesSync,
         writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { launchChromium, openPage, press } from "./chromium.mjs";

const [synthese, fixture] = process.argv.slice(2);
const folder = mkdtempSync(join(tmpdir(), "synthese-axe-"));
const share = join(folder, "share");
const report = join(folder, "rapport");
const pages = {};
const axePath = createRequire(import.meta.url).resolve("axe-core/axe.min.js");

// An inventory as Recensement writes it, in the fixture's encoding, dated.
function inventory(computer, programs, date) {
  const file = join(share, `${computer}.csv`);
  writeFileSync(file, ";\r\n" + programs.map((name) => `${name};u.exe\r\n`).join(""), "latin1");
  utimesSync(file, date, date);
}

function run(name) {
  execFileSync(synthese, ["--jours", "30", "--attendus", join(fixture, "regles", "attendus.txt"),
                          "--interdits", join(fixture, "regles", "interdits.txt"), share, report],
               { stdio: ["ignore", "ignore", "ignore"] });
  pages[name] = join(folder, `${name}.html`);
  copyFileSync(join(report, "synthese.html"), pages[name]);
}

let chromium;
before(async () => {
  const day = 86400;
  const now = Math.floor(Date.now() / 1000);
  cpSync(join(fixture, "share"), share, { recursive: true });
  for (const name of readdirSync(share)) utimesSync(join(share, name), now - 2 * day, now - 2 * day);
  run("first");
  // The next morning's report: the earlier one made a day older, as changes.test.mjs does.
  const reference = join(report, "reference.csv");
  writeFileSync(reference, readFileSync(reference, "utf8")
    .replace(/^(Rapport;)(\d+)/m, (_, head, date) => head + (Number(date) - day)));
  // Each kind of change: an update, a downgrade, a removal, an installation, a new computer.
  inventory("PC-ACCUEIL", ["Editeur de texte 3.10", "Archiveur 21.07 (x64)", "Visionneuse PDF; edition 2026",
                           "Caf\u00e9 \"Pro\"", "Lecteur PDF 2024.001"], now - day);
  inventory("PC-NOUVEAU", ["Editeur de texte 3.10"], now - day);
  run("next");
  chromium = await launchChromium();
});
after(async () => {
  await chromium?.close();
  rmSync(folder, { recursive: true, force: true });
});

async function open(name) {
  // The page's policy admits only its own script, by digest, so it would refuse
  // axe-core's: this tab alone lets it in. The page as written keeps its policy,
  // and report.test.mjs checks that it refuses what it should.
  const { page } = await openPage(chromium, pathToFileURL(pages[name]).href, { bypassPolicy: true });
  await page.addScriptTag({ path: axePath });
  return page;
}

// axe-core's violations on the page as it stands, one readable line each.
async function violations(page) {
  const found = await page.evaluate(async () => (await window.axe.run(document)).violations.map((violation) => ({
    id: violation.id, impact: violation.impact, targets: violation.nodes.map((node) => node.target.join(" ")),
  })));
  return found.map(({ id, impact, targets }) => `${id} (${impact}): ${targets.join(", ")}`);
}

test("the page as first shown has no accessibility violation", async () => {
  const page = await open("first");
  assert.deepEqual(await violations(page), []);
  await page.close();
});

test("the page with a computer, a title and a program opened has no accessibility violation", async () => {
  const page = await open("first");
  await press(page, "#c3 .poste");  // PC-ATELIER, with programs
  await page.waitForSelector("#c3 .programmes-du-poste");
  await press(page, "#t1 > td > details > summary");
  await page.waitForSelector("#t1 .versions");
  await press(page, "#p1 > td > details > summary");
  await page.waitForSelector("#p1 details p");
  assert.deepEqual(await violations(page), []);
  await page.close();
});

test("the next day's page, with its changes drawn, has no accessibility violation", async () => {
  const page = await open("next");
  await page.waitForSelector("#changements-recents tbody tr");
  assert.deepEqual(await page.$$eval("#changements-recents tbody tr", (rows) =>
    [...new Set(rows.map((row) => row.className))].sort()),
    ["desinstalle", "installe", "maj", "nouveau", "retrograde"], "a change of each kind on the page");
  assert.deepEqual(await violations(page), []);
  await page.close();
});
