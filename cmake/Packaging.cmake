# CPack settings: `cpack -G DEB` in a build directory makes a Debian package of what
# `cmake --install` puts in place, under /usr.
set(CPACK_PACKAGE_NAME bitlens)
set(CPACK_PACKAGE_VENDOR "The bitlens developers")
set(CPACK_PACKAGE_CONTACT "The bitlens developers <bitlens@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Debian shows the long description as written, so it is wrapped here.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "bitlens shows one 32-bit value as 32 bit boxes, grouped 0/1 text, four bytes,"
  "two 16-bit words, the whole value, four characters and the IEEE 754"
  "single-precision float with the same bits, in hexadecimal, unsigned or"
  "signed decimal. Editing any field updates all the others as you type.")
set(CPACK_PACKAGE_HOMEPAGE_URL "http://www.example.org/bitlens")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/" "/build-")

# bitlens_1.0.0_amd64.deb rather than the CPack default bitlens-1.0.0-Linux.deb.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# Library dependencies are computed from the binary by dpkg-shlibdeps, so they follow
# whatever Qt the package was built against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window names the DejaVu fonts; without them another family with other widths stands in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)

include(CPack)
