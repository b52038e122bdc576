#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine: installs what is missing
# (make and the compilers included), then hands over to make.
#   ./project.sh run    build and start the program
#   ./project.sh test   build and run every test
#   ./project.sh bench  build optimised and run the benchmarks
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
exec make "${1:-run}"
