// Names kept in byte texts: the months are texts once decoded, the pictures never are.
constexpr const char* kMonths[2] = {"Enero", "Febrero"};
constexpr const char* kPictures[2] = {"ui/mes_a", "ui/mes_b"};
