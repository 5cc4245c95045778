#!/bin/sh
# The text catalogues against the programs' code: every text the game shows or the server writes
# to its console and log is extracted and must be in each po/<code>.po, translated and not fuzzy;
# a catalogue holds no untranslated, fuzzy or obsolete entry and passes msgfmt's checks (the same
# %s marks as the Japanese); and no Japanese text in the code, or in the shared code the game
# shows texts of (world/, common/), escapes the catalogue except those written to files, said to
# players over the wire, or not words.
#   tests/catalogue/check_catalogues.sh SOURCE_ROOT
set -eu
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
    echo "FAIL: $*"
    status=1
}

"$root/scripts/extract-texts.sh" "$root" "$work/tarnox.pot"

for po in "$root"/po/*.po; do
    msgfmt --check --output-file=/dev/null "$po" || fail "$po does not pass msgfmt --check"
    # Every text of the code, translated and not fuzzy (msgcmp counts neither as present).
    msgcmp "$po" "$work/tarnox.pot" || fail "$po lacks texts the programs show (run make pot)"
    for kind in untranslated only-fuzzy only-obsolete; do
        msgattrib --$kind --no-wrap "$po" > "$work/entries"
        entries=$(grep -c '^\(#~ \)\?msgid "..*"' "$work/entries" || true)
        [ "$entries" -eq 0 ] || {
            fail "$po has $entries ${kind#only-} entries:"
            grep '^\(#~ \)\?msgid "..*"' "$work/entries"
        }
    done
done

# Japanese string literals in the code (comments left out) that are not catalogue texts. The
# allowed ones go to the error log or the chat log, whose wording operators and players' tools
# read, or are marks rather than words; and the server's texts for players (a line that sends
# them with BuildServerSay, Tell or Announce) stay Japanese on the wire, since the players'
# programs show them as sent.
grep -oh '^msgid "..*"' "$work/tarnox.pot" | sed 's/^msgid //' | sort -u > "$work/known"
cat >> "$work/known" <<'ALLOWED'
"設定を保存できない: "
"キー設定を保存できない: "
"オンライン設定を保存できない: "
" を読み込めない！\n"
"フォント読み込み失敗"
"？？？"
"？？？？"
"日本語"
"★実行エラー★ "
"★実行エラー★\n "
ALLOWED
# Kana, kanji and full-width forms are the three-byte UTF-8 sequences led by E3..E9 or EF BC/BD.
find "$root/client" "$root/server" "$root/world" "$root/common" -name '*.cpp' -o -name '*.h' |
    LC_ALL=C sort | xargs perl -ne '
    s{^\s*//.*}{}; s{\s//\s.*}{};
    next if m{\b(?:BuildServerSay|Tell|Announce)\(};
    while (/("(?:[^"\\]|\\.)*")/g) {
        my $literal = $1;
        print "$ARGV\t$literal\n" if $literal =~ /[\xE3-\xE9]|\xEF[\xBC\xBD]/;
    }' > "$work/literals"
awk -F '\t' -v root="$root/" 'NR == FNR { known[$0] = 1; next }
    !($2 in known) { sub(root, "", $1); print "FAIL: " $1 ": shown without Tr(): " $2 }' \
    "$work/known" "$work/literals" > "$work/loose"
if [ -s "$work/loose" ]; then
    cat "$work/loose"
    status=1
fi
exit $status
