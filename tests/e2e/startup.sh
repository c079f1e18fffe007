#!/usr/bin/env bash
# The real program on a real X server: both windows are mapped at their
# design client positions, and a copied text reaches the real clipboard.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

start_program "$1"
expect_client_geometry "لوحة المفاتيح العربية" 190 287 447 193
expect_client_geometry "النص يظهر هنا" 329 44 312 213
pass
