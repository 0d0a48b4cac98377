#!/usr/bin/env bash
# Builds the release packages into dist/: the Debian packages
# rovivar-cli_VERSION_amd64.deb (the command line) and
# rovivar_VERSION_amd64.deb (the window program, which needs the first),
# made by CPack from a Release build in build-package/, and the Windows zip
# rovivar-VERSION-win32.zip from the MinGW build in build-win32-release/.
# Installs what it needs if missing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh dpkg-dev g++-mingw-w64-i686

# Only what the programs link: no tests, no benchmarks. Warnings do not stop
# a release build (a newer compiler may find new ones); the test builds
# treat them as errors.
release=(-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
  -DROVIVAR_BENCHMARKS=OFF -DROVIVAR_WERROR=OFF)
# Debian's hardening flags, all of them; the modules are linked as the
# programs are.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
# Installed under /usr, with Debian's multiarch library folder, where the
# installed rovivar-cli looks for its modules.
BUILD=build-package scripts/build.sh "${release[@]}" \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_CXX_FLAGS="$cxxflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags"
BUILD=build-win32-release scripts/build-win32.sh "${release[@]}"

mkdir -p dist
rm -f dist/rovivar_*.deb dist/rovivar-cli_*.deb dist/rovivar-*-win32.zip
for build in build-package build-win32-release; do
  rm -rf "$build/cpack"
  cpack --config "$build/CPackConfig.cmake" -B "$PWD/$build/cpack" >/dev/null
  find "$build/cpack" -maxdepth 1 \( -name '*.deb' -o -name '*.zip' \) \
    -exec mv -t dist/ {} +
done
ls dist/rovivar-cli_*_amd64.deb dist/rovivar_*_amd64.deb \
  dist/rovivar-*-win32.zip
