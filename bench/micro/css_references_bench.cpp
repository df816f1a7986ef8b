// The CSS reference reader on a style sheet of 100 KB in the shape of a generated
// documentation tree's (rules with an icon each, a font face, comments, quoted and unquoted
// url()): bytes per second.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/html/css_references.h"

namespace tarnwick::bench {
namespace {

std::string DocumentationSheet() {
    std::string sheet =
        "@import url('resources/fonts/dejavu.css');\n"
        "@font-face { font-family: 'DejaVu Sans'; src: url('DejaVuLGCSans.woff') "
        "format('woff'), url(\"DejaVuLGCSans.ttf\") format('truetype'); }\n";
    for (int rule = 0; sheet.size() < 100 * 1024; ++rule) {
        const std::string n = std::to_string(rule);
        sheet += "/* The icon of kind " + n + " */\n.kind-" + n + " > a:hover, .kind-" + n +
                 "::before {\n  background: #f8f8f8 url(icons/kind-" + n +
                 ".png) no-repeat 0 0;\n  font: 14px/1.4 'DejaVu Sans', Arial, sans-serif;\n"
                 "  content: \"\\2192  \"; padding: 0 0 0 16px; }\n";
    }
    return sheet;
}

void BM_CssReferences(benchmark::State& state) {
    const std::string sheet = DocumentationSheet();
    for (auto _ : state) benchmark::DoNotOptimize(ReadCssReferences(sheet));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(sheet.size()));
}

BENCHMARK(BM_CssReferences);

}  // namespace
}  // namespace tarnwick::bench
