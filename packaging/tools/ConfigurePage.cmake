# Fills the version and the release date into a hand-written manual page:
#   cmake -DIN=page.1.in -DOUT=page.1 -DVERSION=V -DDATE=D -P ConfigurePage.cmake
configure_file(${IN} ${OUT} @ONLY)
