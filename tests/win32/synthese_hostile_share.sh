#!/usr/bin/env bash
# Synthese.exe over a share and a report folder where files were replaced as
# a hostile computer would: a pipe, a link to /dev/zero, a file larger than the
# limit. None may hang the run or be read; in the report folder, the run stops
# with exit 1 naming the file, and writes nothing. Each run has a time limit,
# so a run that waits fails instead of hanging the suite.
# Wine shows a Unix link as the file it names (no reparse point), so a link to
# a regular file cannot be told apart here: only the Linux tests check those.
# Usage: synthese_hostile_share.sh SYNTHESE_EXE WORK_FOLDER
set -eu
synthese_exe=$1 work=$2
share=$work/share report=$work/rapport
rm -rf "$work" && mkdir -p "$share"
windows() { echo "Z:${1//\//\\}"; }

status=0
fail() { echo "$*"; status=1; }
run() {  # name: runs Synthese.exe, its exit code in $code
    code=0
    timeout -s KILL 120 wine "$synthese_exe" "$(windows "$share")" "$(windows "$report")" </dev/null \
        >"$work/$1.out" 2>"$work/$1.err" || code=$?
    iconv -f cp850 -t utf-8 "$work/$1.err" | tr -d '\r' >"$work/$1.err.txt"
}

printf ';\r\nTableur;t\r\n' >"$share/PC-A.csv"
mkfifo "$share/TUBE.csv"
ln -s /dev/zero "$share/ZERO.csv"
head -c $((16 * 1048576 + 1)) /dev/zero | tr '\0' 'a' >"$share/GROS.csv"
run share
[ "$code" = 0 ] || fail "over the hostile share: exit $code $(cat "$work/share.err.txt")"
computers=$(tail -c +4 "$report/postes.csv" | tr -d '\r' | cut -d';' -f1,4,5)
expected="Poste;État;Détail
GROS;illisible;fichier de 16,1 Mio, plus que la limite de 16 Mio (--taille-max)
PC-A;à jour;
TUBE;illisible;ce n'est pas un fichier ordinaire
ZERO;illisible;ce n'est pas un fichier ordinaire"
[ "$computers" = "$expected" ] || fail "postes.csv: $computers"

for file in memoire.csv historique.csv synthese.verrou; do
    for plant in pipe zero; do
        rm -f "$report/$file"
        [ $plant = pipe ] && mkfifo "$report/$file" || ln -s /dev/zero "$report/$file"
        before=$(cd "$report" && find . -type f -exec md5sum {} + | sort)
        run "$file-$plant"
        [ "$code" = 1 ] || fail "$file as a $plant: exit $code"
        message="Fichier du dossier du rapport refusé : $(windows "$report/$file") (ce n'est pas un fichier ordinaire) : rapport non écrit"
        [ "$(cat "$work/$file-$plant.err.txt")" = "$message" ] ||
            fail "$file as a $plant: $(cat "$work/$file-$plant.err.txt")"
        after=$(cd "$report" && find . -type f -exec md5sum {} + | sort)
        [ "$after" = "$before" ] || fail "$file as a $plant: the report folder changed"
        rm -f "$report/$file"
        run "again-$file-$plant"  # puts the file back as a run makes it
        [ "$code" = 0 ] || fail "after $file as a $plant: exit $code"
    done
done
exit $status
