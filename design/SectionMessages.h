#pragma once

// What the window's message boxes and the command line say when a section calculation cannot report.
namespace ferun::section_messages {

inline constexpr const char* NothingPasses =
    "Не могу подобрать подходящий профиль из текущего сортамента!\nНи один профиль не проходит...";
inline constexpr const char* BadPlates =
    "Неверно введены геометрические\nхарактеристики сечения балки!\nТолько положительные целые значения...";
inline constexpr const char* NoBending =
    "Изгибающий момент в балке равен нулю: балка не изгибается, сечение не по чему подбирать и проверять.";
inline constexpr const char* NoAssortment =
    "Не загружен ни один сортамент: подбирать сечение не из чего.\n"
    "Файлы сортаментов (*.srt) должны лежать в папке Sortament рядом с программой.";
inline constexpr const char* NotAnalysed = "Балка не рассчитана: нет нагрузок или в таблицах есть ошибки.";
// Followed by the profile's name and NoSuchProfileEnd.
inline constexpr const char* NoSuchProfile = "В текущем сортаменте нет профиля «";
inline constexpr const char* NoSuchProfileEnd = "», который можно проверить.";

} // namespace ferun::section_messages
