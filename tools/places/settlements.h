/*
 * Holds a compile-time table of Lithuanian towns, from which rows elsewhere draw a place by
 * chance. A row is picked by its weight. Its centre and one of its two radii then bound where a
 * point may fall, in the town or in the country round it, and the two name forms supply the
 * wording. The table is inline and constexpr, so the files that include it share one object, which
 * needs no setup at run time and cannot be changed there.
 */
#pragma once

#include <string_view>

#include "platform/geo_point.h"

namespace fk {

// The weights count only against their sum, which is 90 here: in a draw by weight Vilnius takes 14
// in 90, about 16%, and a town of weight 1 about 1%. A new row therefore lowers the share of the
// rest.
struct Settlement {
  // A view, not a copy. The table's rows point at string literals, which last as long as the
  // program; a Settlement built from a temporary string would be left dangling.
  std::string_view name;
  // The form for "of the town", written out because the ending varies with the name: Kaunas gives
  // Kauno, but Alytus gives Alytaus.
  std::string_view genitive;
  // Degrees, latitude first: Vilnius is 54.687 north, 25.28 east.
  GeoPoint centre;
  // Kilometres from the centre: the town itself, and the country round it, which stops short of any border.
  double townRadius;
  // Larger than townRadius in every row, from 3 to 12. Towns near a border get the small values,
  // such as 3 for Druskininkai.
  double countryRadius;
  // Its share of the filler.
  int weight;
};

// Rows take their settlement from this table by chance, so any change to it moves all of them.
inline constexpr Settlement kSettlements[] = {
    {"Vilnius", "Vilniaus", {54.687, 25.28}, 3.2, 12, 14},
    {"Kaunas", "Kauno", {54.899, 23.915}, 2.4, 9, 10},
    {"Klaipėda", "Klaipėdos", {55.708, 21.145}, 1.6, 6, 5},
    {"Šiauliai", "Šiaulių", {55.933, 23.315}, 1.4, 12, 3},
    {"Panevėžys", "Panevėžio", {55.731, 24.36}, 1.4, 12, 3},
    {"Alytus", "Alytaus", {54.396, 24.046}, 1, 12, 2},
    {"Marijampolė", "Marijampolės", {54.557, 23.35}, 1, 12, 2},
    {"Palanga", "Palangos", {55.918, 21.07}, 0.7, 4, 1},
    {"Mažeikiai", "Mažeikių", {56.311, 22.336}, 0.8, 6, 1},
    {"Jonava", "Jonavos", {55.073, 24.279}, 0.7, 12, 1},
    {"Utena", "Utenos", {55.498, 25.602}, 0.7, 12, 1},
    {"Kėdainiai", "Kėdainių", {55.288, 23.975}, 0.7, 12, 1},
    {"Telšiai", "Telšių", {55.985, 22.25}, 0.6, 12, 1},
    {"Tauragė", "Tauragės", {55.252, 22.289}, 0.7, 10, 1},
    {"Ukmergė", "Ukmergės", {55.249, 24.764}, 0.7, 12, 1},
    {"Visaginas", "Visagino", {55.598, 26.437}, 0.5, 4, 1},
    {"Plungė", "Plungės", {55.912, 21.846}, 0.7, 12, 1},
    {"Kretinga", "Kretingos", {55.89, 21.242}, 0.7, 7, 1},
    {"Šilutė", "Šilutės", {55.344, 21.475}, 0.6, 5, 1},
    {"Radviliškis", "Radviliškio", {55.811, 23.546}, 0.6, 12, 1},
    {"Druskininkai", "Druskininkų", {54.016, 23.974}, 0.6, 3, 1},
    {"Gargždai", "Gargždų", {55.711, 21.395}, 0.6, 9, 1},
    {"Rokiškis", "Rokiškio", {55.96, 25.588}, 0.6, 12, 1},
    {"Biržai", "Biržų", {56.201, 24.756}, 0.6, 9, 1},
    {"Elektrėnai", "Elektrėnų", {54.787, 24.665}, 0.4, 12, 1},
    {"Kuršėnai", "Kuršėnų", {56.003, 22.936}, 0.6, 12, 1},
    {"Jurbarkas", "Jurbarko", {55.08, 22.766}, 0.5, 5, 1},
    {"Vilkaviškis", "Vilkaviškio", {54.651, 23.035}, 0.6, 9, 1},
    {"Raseiniai", "Raseinių", {55.381, 23.12}, 0.6, 12, 1},
    {"Anykščiai", "Anykščių", {55.526, 25.103}, 0.6, 12, 1},
    {"Prienai", "Prienų", {54.636, 23.944}, 0.6, 12, 1},
    {"Joniškis", "Joniškio", {56.24, 23.615}, 0.6, 9, 1},
    {"Kelmė", "Kelmės", {55.631, 22.933}, 0.6, 12, 1},
    {"Varėna", "Varėnos", {54.212, 24.571}, 0.6, 12, 1},
    {"Kaišiadorys", "Kaišiadorių", {54.864, 24.455}, 0.6, 12, 1},
    {"Pasvalys", "Pasvalio", {56.061, 24.398}, 0.6, 12, 1},
    {"Kupiškis", "Kupiškio", {55.84, 24.976}, 0.6, 12, 1},
    {"Zarasai", "Zarasų", {55.731, 26.247}, 0.4, 3, 1},
    {"Skuodas", "Skuodo", {56.269, 21.527}, 0.5, 3, 1},
    {"Širvintos", "Širvintų", {55.044, 24.953}, 0.5, 12, 1},
    {"Molėtai", "Molėtų", {55.23, 25.418}, 0.5, 12, 1},
    {"Šakiai", "Šakių", {54.954, 23.048}, 0.5, 9, 1},
    {"Šalčininkai", "Šalčininkų", {54.309, 25.387}, 0.5, 4, 1},
    {"Ignalina", "Ignalinos", {55.341, 26.161}, 0.5, 10, 1},
    {"Švenčionys", "Švenčionių", {55.133, 26.158}, 0.5, 7, 1},
    {"Šilalė", "Šilalės", {55.492, 22.187}, 0.5, 12, 1},
    {"Pakruojis", "Pakruojo", {55.979, 23.855}, 0.5, 12, 1},
    {"Lazdijai", "Lazdijų", {54.234, 23.515}, 0.5, 6, 1},
    {"Kalvarija", "Kalvarijos", {54.416, 23.226}, 0.5, 7, 1},
    {"Rietavas", "Rietavo", {55.725, 21.931}, 0.5, 12, 1},
    {"Akmenė", "Akmenės", {56.246, 22.749}, 0.4, 9, 1},
    {"Šeduva", "Šeduvos", {55.754, 23.759}, 0.4, 12, 1},
    {"Ariogala", "Ariogalos", {55.262, 23.468}, 0.4, 12, 1},
    {"Varniai", "Varnių", {55.743, 22.373}, 0.4, 12, 1},
    {"Ramygala", "Ramygalos", {55.51, 24.303}, 0.4, 12, 1},
    {"Pabradė", "Pabradės", {54.983, 25.765}, 0.5, 8, 1},
    {"Aukštadvaris", "Aukštadvario", {54.578, 24.528}, 0.4, 12, 1},
    {"Viduklė", "Viduklės", {55.406, 22.898}, 0.4, 12, 1},
};

}  // namespace fk
