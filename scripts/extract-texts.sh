#!/bin/sh
# Extracts every text the programs show into a gettext template: the Japanese wording of each
# Tr("..."), TrN("...", "...", n) and TrMark("...") under client/ (the game) and server/ (its
# console and log), and the TrMark("...") of the tables shared code keeps (world/, common/),
# which the game shows.
#   scripts/extract-texts.sh SOURCE_ROOT OUTPUT.pot
set -e
root=$1
out=$2
cd "$root"
find client server world common -name '*.cpp' -o -name '*.h' | LC_ALL=C sort > "$out.files"
xgettext --from-code=UTF-8 --language=C++ --keyword= --keyword=Tr --keyword=TrN:1,2 \
    --keyword=TrMark --add-comments=TRANSLATORS: --add-location=file --sort-by-file \
    --package-name=Tarnox --msgid-bugs-address=tarnox@localhost --no-wrap \
    --files-from="$out.files" --output="$out"
rm -f "$out.files"
