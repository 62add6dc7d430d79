tiltopia_test(art_tests engine/art/PainterTest.cpp engine/art/ArtKitTest.cpp engine/art/PictureStoreTest.cpp)
