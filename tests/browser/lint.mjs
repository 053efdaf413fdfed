// ESLint over the report page's script, the browser tests and the page benchmark, as the
// suite runs it (lint_javascript): node tests/browser/lint.mjs [file...], from any folder;
// files are named from the top of the sources. Any warning fails, as an error does.
import { fileURLToPath } from "node:url";
import { need } from "./modules.mjs";

const { ESLint } = await need("eslint");
const eslint = new ESLint({
  cwd: fileURLToPath(new URL("../..", import.meta.url)),
  overrideConfigFile: fileURLToPath(new URL("eslint.config.mjs", import.meta.url)),
});
const files = process.argv.slice(2);
const results = await eslint.lintFiles(files.length > 0 ? files : ["synthese/report/assets/*.js", "tests/browser/*.mjs", "bench/*.mjs"]);
const text = await (await eslint.loadFormatter("stylish")).format(results);
if (text) console.log(text);
process.exit(results.some((result) => result.errorCount + result.warningCount > 0) ? 1 : 0);
