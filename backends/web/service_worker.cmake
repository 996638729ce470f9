# Writes the service worker for the finished page: cmake -DSITE=FOLDER -P service_worker.cmake

file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files service_worker.js)

set(fingerprint "")
foreach(name IN LISTS files)
    file(SHA256 ${SITE}/${name} content)
    string(SHA256 fingerprint "${fingerprint} ${name} ${content}")
endforeach()

configure_file(${CMAKE_CURRENT_LIST_DIR}/service_worker.js.in ${SITE}/service_worker.js @ONLY)
