# What the tests of a refused report write share, sourced with $synthese, $share
# and $report set: the report's files, a first report to keep, a share too large
# to write, and the check that the earlier report stands as it was.
report_files=(inventaire.csv postes.csv programmes.csv titres.csv ecarts.csv retards.csv synthese.html
              memoire.csv historique.csv reference.csv resume.txt objet.txt)
fail() { echo "FAIL: $*"; exit 1; }
fingerprint() { (cd "$report" && md5sum "${report_files[@]}"); }

write_first_report() {
    printf ';\r\nA;a\r\n' >"$share/PC-A.csv"
    "$synthese" "$share" "$report" >/dev/null || fail "the first report should be written"
    earlier=$(fingerprint)
}

# COUNT computers of 60 long lines, about 25 KB of inventaire.csv each.
fill_share() {
    local line i
    line=$(printf 'Programme%.0s' $(seq 40))
    for i in $(seq "$1"); do
        { printf ';\r\n'; printf "$line $i-%s;u\r\n" $(seq 60); } >"$share/PC-$i.csv"
    done
}

# The earlier report byte for byte, and nothing beside it but the lock.
expect_earlier_report() {
    [ "$(fingerprint)" = "$earlier" ] || fail "$1: the earlier report changed"
    local leftovers
    leftovers=$(ls "$report" | grep -v -x -e synthese.verrou "${report_files[@]/#/-e}")
    [ -z "$leftovers" ] || fail "$1: left over: $leftovers"
}
