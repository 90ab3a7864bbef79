#!/usr/bin/env bash
# Everything a fresh Debian 12 machine needs to pass the tests: install, build,
# run every test; then the parts that read outside input (documents, blocks)
# once more under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"

core_tests=(base_tests storage_tests model_tests dcltool_tests report_model_tests
            fis_report_export_test fis_form_test)
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DFISNAR_SANITIZE=ON -DFISNAR_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$(nproc)" --target dcltool "${core_tests[@]}"
for t in "${core_tests[@]}"; do
  bin=$(find build-asan/tests -type f -name "$t" -perm -u+x | head -n 1)
  echo "== $t (sanitizers)"
  "$bin" --gtest_brief=1
done
