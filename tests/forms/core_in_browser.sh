#!/usr/bin/env bash
# core_in_browser.sh TOP OUT NATIVE: compiles every source of the forms core with
# em++, then runs the text table (core_texts.cpp) under node and compares it with
# NATIVE's, the same table built with the host compiler. Skipped (77) without em++.
set -euo pipefail
top=$1 out=$2 native=$3
command -v em++ >/dev/null && command -v node >/dev/null || { echo "em++ or node is not installed"; exit 77; }
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# emscripten keeps its temporary files where it is told: here, in the build. Its
# cache is the system's, made when the package was built.
export TMPDIR=$out/tmp
mkdir -p "$out/obj" "$TMPDIR"
flags=(-std=c++20 -fexceptions -Wall -Wextra -Werror -I"$top")
for source in "$top"/forms/core/*.cpp; do
    em++ "${flags[@]}" -c "$source" -o "$out/obj/$(basename "$source").o"
done
em++ "${flags[@]}" -sENVIRONMENT=node -sSINGLE_FILE=1 -o "$out/core_texts.js" "$top/tests/forms/core_texts.cpp" \
    "$out/obj/text.cpp.o" "$out/obj/integer.cpp.o" "$out/obj/color.cpp.o"
diff <("$native") <(node "$out/core_texts.js") && echo "the core's texts are the same in the browser"
