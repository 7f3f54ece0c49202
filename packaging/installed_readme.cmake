# The README as installed: the part between the lines "<!-- screenshots -->"
# and "<!-- /screenshots -->" names pictures of the source tree that are not
# installed, so it becomes one sentence.
#   cmake -DIN=README.md -DOUT=build/packaging/README.md -P installed_readme.cmake
file(READ ${IN} text)
string(REGEX REPLACE "<!-- screenshots -->.*<!-- /screenshots -->"
       "Screenshots of every screen are in the source tree, in docs/screenshots and docs/web." text "${text}")
file(WRITE ${OUT} "${text}")
