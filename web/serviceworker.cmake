# Writes PAGE_DIR/sw.js from TEMPLATE: the list of the page's files (what an offline visit
# needs; the engine for the disk is left out, a service worker never runs there) and a version
# that is the digest of their contents.
file(GLOB_RECURSE files RELATIVE ${PAGE_DIR} ${PAGE_DIR}/*)
list(REMOVE_ITEM files sw.js morvane_file.js)
list(SORT files)
set(contents "")
set(names "")
foreach(f IN LISTS files)
    file(SHA256 ${PAGE_DIR}/${f} digest)
    string(APPEND contents "${f} ${digest}\n")
    string(APPEND names "    '${f}',\n")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 MORVANE_PAGE_VERSION)
set(MORVANE_PAGE_FILES "${names}")
configure_file(${TEMPLATE} ${PAGE_DIR}/sw.js @ONLY)
