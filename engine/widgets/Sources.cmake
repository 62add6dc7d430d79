target_sources(tt_engine PRIVATE
  widgets/Widget.cpp
  widgets/Panel.cpp
  widgets/Label.cpp
  widgets/SpriteWidget.cpp
  widgets/Button.cpp
  widgets/CheckBox.cpp
  widgets/Slider.cpp
  widgets/WidgetSystem.cpp)
