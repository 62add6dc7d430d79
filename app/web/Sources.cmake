# The program as a browser page starts it: the same App, its loop driven by the page's animation
# frames, settings in IndexedDB, tilt from the page's motion events, and the automation hook.
add_executable(tiltopia web/WebMain.cpp web/WebMotion.cpp)
