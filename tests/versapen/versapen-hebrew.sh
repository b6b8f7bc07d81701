#!/bin/sh
# Runs the editor's cases of a Hebrew system: Wine takes the system's code
# page (1255 here) from the locale it is started in.
# Usage: versapen-hebrew.sh WINE-RUN TEST-EXE
set -u
LANG=he_IL.UTF-8 LC_ALL=he_IL.UTF-8 exec "$1" "$2" --gtest_filter='EditorOnAHebrewSystem.*'
