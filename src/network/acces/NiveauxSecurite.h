// The black-list's settings by security level, as the data server applies
// them while its security settings are not stored: the level chooses the
// delays, the thresholds and the declared events with their points; the
// list then counts by address only, lets in every address no range forbids,
// and does not filter application kinds.
//
// | level                     | 1            | 2 and 3              | 4              |
// |---------------------------|--------------|----------------------|----------------|
// | black-list                | switched off | on                   | on             |
// | rows forgotten after      | 59 min       | 31 min               | 11 min         |
// | black-listed for          | unchanged    | 59 s (address only)  | 5 min          |
// | most rows                 | unchanged    | 1000                 | 500            |
// | points p of the events    | none         | 5 (level 2), 20      | 20             |
// | threshold / exit value    | unchanged    | 500/300, 300/200     | 300 / 200      |
//
// Events, when declared (failure points, success points, counted against):
// "Connexion" (p, or 1 with a reduced connection malus; 0; the address),
// "IdentificationMachine" (p; 0; the machine), "Identification" (100; 0;
// both), "Authentification" (100; p; both), "EchangeDonnées" (500; 0; both).
// A connection costs its "Connexion" points until a login gives them back:
// at level 3, fifteen connections of one address that never log in
// black-list it.
//
// Threads: main thread only (the list's).
#pragma once

#include <QString>
#include <cstdint>

namespace ks {

class TClassBlackListageClientServeur;

inline constexpr int32_t NiveauSecuriteParDefaut = 3;

// The names of the events the transport and the login report.
inline const QString cEvenementBlackListConnexion = QStringLiteral("Connexion");
inline const QString cEvenementBlackListIdentificationMachine = QStringLiteral("IdentificationMachine");
inline const QString cEvenementBlackListIdentification = QStringLiteral("Identification");
inline const QString cEvenementBlackListAuthentification = QStringLiteral("Authentification");
inline const QString cEvenementBlackListEchangeDonnees = QStringLiteral("EchangeDonnées");

// Applies level ANiveau (1 to 4; any other value is level 3) to AListe,
// then the common settings with their defaults.
void AppliquerNiveauSecuriteBlackList(TClassBlackListageClientServeur& AListe, int32_t ANiveau,
                                      bool AMalusConnexionReduit = false);

// The level's part alone: the switch, delays, row limit, thresholds, exit
// values and events of level ANiveau; nothing for a level outside 1 to 4.
void AppliquerSeuilsNiveauBlackList(TClassBlackListageClientServeur& AListe, int32_t ANiveau,
                                    bool AMalusConnexionReduit);

// The settings applied at every level, after the level's part: the list's
// flags; by address only, the address takes the machine's threshold, delay
// and exit value, otherwise its threshold is ten times the machine's;
// without black-listing both thresholds are multiplied by 1000 (saturated).
struct TypeReglagesCommunsBlackList {
  bool ParIpUniquement = true;
  bool PasDeBlacklistage = false;
  bool GererParInterdiction = true;
  bool FiltrageDesApplications = false;
};
void AppliquerReglagesCommunsBlackList(TClassBlackListageClientServeur& AListe,
                                       const TypeReglagesCommunsBlackList& AReglages);

}  // namespace ks
