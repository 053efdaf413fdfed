#!/usr/bin/env bash
# Usage: scripts/compare-reports.sh OLD_SYNTHESE NEW_SYNTHESE
# A developer's check that a change kept the report: runs both binaries over copies of the fixture share (twice, with a change between) and compares the report files.
set -u
old=$1 new=$2
fixture=$(cd "$(dirname "$0")/.." && pwd)/tests/native/synthese/fixture
work=$(mktemp -d)
for who in old new; do
  mkdir -p $work/$who; cp -a $fixture/share $work/$who/share
  bin=$old; [ $who = new ] && bin=$new
  $bin --attendus $fixture/regles/attendus.txt --interdits $fixture/regles/interdits.txt $work/$who/share $work/$who/rapport >/dev/null 2>$work/$who/err1
  printf ';\r\nNouveau programme 2.0;x\r\nArchiveur 24.0;y\r\n' > $work/$who/share/PC-ACCUEIL.csv
  touch -d '2026-12-14 10:00' $work/$who/share/PC-ACCUEIL.csv
  rm $work/$who/share/PC-ATELIER.csv
  $bin --attendus $fixture/regles/attendus.txt --interdits $fixture/regles/interdits.txt $work/$who/share $work/$who/rapport >/dev/null 2>$work/$who/err2
done
# A report file without what differs from run to run: the times, and the run's own folder
# (resume.txt names the page by its path).
comparable() {
  sed -E -e 's/[0-9]{4}-[0-9]{2}-[0-9]{2}[ T][0-9:]{5,8}//g; s/datetime="[^"]*"//g' -e "s|$work/$1/|FOLDER/|g" "$work/$1/rapport/$2"
}
status=0
for f in $(cd $work/old/rapport && ls); do
  [ "$f" = synthese.verrou ] && continue
  if ! cmp -s <(comparable old "$f") <(comparable new "$f"); then echo "DIFFERS: $f"; status=1; fi
done
diff <(ls $work/old/rapport) <(ls $work/new/rapport) || status=1
diff $work/old/err2 $work/new/err2 || status=1
[ $status = 0 ] && echo "same report files ($(ls $work/new/rapport | wc -l) files)"
echo "kept in $work"
exit $status
