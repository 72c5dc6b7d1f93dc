// The print style of the lab report's page: A4 with the desktop report's
// margins, a page break after the title page and before every study, the
// page number at the foot of every page but the first. A module, so that it
// travels with the page's other modules.
export const REPORT_CSS = `
@page {
  size: A4;
  margin: 15mm 15mm 18mm 25mm;
  @bottom-center {
    content: "стр. " counter(page) " из " counter(pages);
    font: 10pt "Liberation Serif", "Times New Roman", serif;
  }
}
@page :first {
  @bottom-center { content: none; }
}
html { font: 11pt/1.35 "Liberation Serif", "Times New Roman", serif; color: #000; background: #eee; }
body { max-width: 170mm; margin: 0 auto; padding: 8mm; background: #fff; }
h2 { font-size: 13pt; margin: 1.2em 0 .4em; break-after: avoid; }
h3 { font-size: 12pt; margin: 1em 0 .3em; break-after: avoid; }
p { margin: .3em 0; }
p.tight { margin: .1em 0; }
p.small { font-size: 10pt; }
p.prompt { margin: .25em 0; }
figure { margin: .6em 0; text-align: center; break-inside: avoid; }
figcaption { font-size: 10pt; margin-top: .3em; }
img.scheme { width: 100%; max-height: 105mm; object-fit: contain; }
svg.chart { width: 100%; height: auto; }
table { border-collapse: collapse; width: 100%; margin: .5em 0; font: 9.5pt "Liberation Sans", Arial, sans-serif; break-inside: avoid; }
table.points { font-size: 8.5pt; }
caption { caption-side: top; text-align: left; font: bold 10pt "Liberation Serif", serif; padding-bottom: .2em; }
th { background: #ebebeb; font-weight: bold; }
th, td { border: 0.5pt solid #000; padding: 1pt 4pt; text-align: right; white-space: nowrap; }
td.l { text-align: left; white-space: normal; }
tr.total td { font-weight: bold; }
.formula { display: flex; align-items: center; margin: .3em 0 .6em; break-inside: avoid; }
.formula span:first-child { flex: 1; text-align: center; }
.formula .number { width: 3em; text-align: right; }
.ruled div { border-bottom: 0.5pt solid #777; height: 7.5mm; }
section.title { display: flex; flex-direction: column; min-height: 255mm; text-align: center; font-size: 12pt; break-after: page; }
section.title .work { margin-top: 45mm; }
section.title .big { font-size: 18pt; font-weight: bold; }
section.title .big2 { font-size: 16pt; font-weight: bold; margin: .4em 0; }
section.title .who { margin: 45mm 0 0 40%; text-align: left; line-height: 1.8; }
section.title .year { margin-top: auto; }
section.study, section.end { break-before: page; }
.name { display: inline-block; min-width: 14em; border-bottom: 0.5pt dotted #888; }
.name:empty::before { content: attr(data-placeholder); color: #999; }
.signatures { margin-top: 2em; break-inside: avoid; }
.signatures p { margin: .4em 0 1em; }
.toolbar { position: sticky; top: 0; background: #fffbe6; border: 1px solid #e0d080; padding: 6px; margin-bottom: 8px; font: 10pt sans-serif; }
@media print {
  html, body { background: #fff; }
  body { max-width: none; margin: 0; padding: 0; }
  .toolbar { display: none; }
  .name { border-bottom: none; }
  .name:empty::before { content: "________________"; color: #000; }
}
`;
