// The black-list of the data server's entry points: points counted per IPv4
// address (and per machine behind an address) from declared events, rows
// black-listed for a delay once their points reach a limit, and address
// ranges with privileges that decide which addresses may connect at all and
// which kinds of application may come from where.
//
// Three tables: the declared events (by name), the counted rows (unique on
// the address and machine identifier, also kept in the order of their last
// event, oldest first, for the forget delay and the row limit), and the
// ranges of each privilege with the application interdictions. Lookups are
// by sorted keys: an authorisation never scans the tables. A quick filter of
// four × 256 × 10 flags (one per octet position, octet value and privilege)
// turns away most addresses outside every range of a privilege before the
// ranges are searched; it never decides a yes alone.
//
// Time is read through Now() (the clock in force, Horloge.h), so tests move
// it across the delays. Entries "Blacklistage" and "Déblacklistage" go to
// the event journals when some are registered.
//
// AutoriserEvenement answers the black-listing delay of the row concerned;
// the transports tell a refused peer the end of its black-listing as now plus
// that delay.
//
// Threads: the main thread only.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "core/application/ErreursActivationServeur.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/objects/TypesDeBase.h"

namespace ks {

struct TypeContexteActivation;

KS_CHAINE_RESSOURCE_EXTERNE(BlackListageClientServeur, AucuneAdresseAutorisee)

// The ranges' settings allow no address while the list works by authorisation.
// A refusal of the activation family (not recoverable).
class EErreurMiseEnServiceParametresSecuriteIncorrects : public EErreurNonRecuperableActivationServeur {
  KS_CLASSE_DECLAREE(EErreurMiseEnServiceParametresSecuriteIncorrects, EErreurNonRecuperableActivationServeur)
 public:
  using EErreurNonRecuperableActivationServeur::EErreurNonRecuperableActivationServeur;
};

enum class TypeGenreEntiteABlacklister : uint8_t { EntiteIP = 0, EntiteMachine = 1 };

// Privileges of address ranges (0: an unrecognised settings key).
inline constexpr uint32_t PrivilegeIPAucune = 1;
inline constexpr uint32_t PrivilegeIPAdresseControlee = 2;
inline constexpr uint32_t PrivilegeIPAdressePrivilegiee = 3;
inline constexpr uint32_t PrivilegeIPAdresseInterdite = 4;
inline constexpr uint32_t PrivilegeIPAdresseServeur = 5;
inline constexpr uint32_t PrivilegeIPAdresseServeurHttp = 6;
inline constexpr uint32_t PrivilegeIPAdresseRelais = 7;
inline constexpr uint32_t PrivilegeIPAdresseServiceWeb = 8;
inline constexpr uint32_t PrivilegeIPAdresseClient = 9;
inline constexpr uint32_t NombrePrivilegesIP = 10;
// The privilege of a settings key suffix ("Aucune", "AdresseControlee",
// "AdressePrivilegiee", "AdresseInderdite", "AdresseServeur",
// "AdresseServeurHttp", "AdresseRelais", "AdresseServiceWeb",
// "AdresseClient"); 0 for any other text.
uint32_t PrivilegeIPDepuisCle(const QString& ACle);

struct TypeBlackListageCSEvenement {
  QString NomEvenement;
  bool Machine = false;  // counts against the machine
  bool Ip = false;       // counts against the address
  uint32_t Malus = 0;    // points added on failure
  uint32_t Bonus = 0;    // points removed on success
};

struct TypeBlackListageCSIP {
  uint32_t IP_1 = 0, IP_2 = 0, IP_3 = 0, IP_4 = 0;  // first octet first
  QString IdentifiantMachine;                       // empty for an address row
  bool EnBlacklist = false;
  uint32_t PointBlackList = 0;
  uint32_t NombreEntreeEnBlackList = 0;
  TDateTime DateDeDernierEvenement = 0;
};

class TClassBlackListageClientServeur : public TObject {
  KS_CLASSE_DECLAREE(TClassBlackListageClientServeur, TObject)
 public:
  TClassBlackListageClientServeur();
  ~TClassBlackListageClientServeur() override;

  // Adds the event or replaces the values of the event of that name.
  struct TypeDeclarationEvenement {
    bool Machine = false;
    bool Ip = false;
    uint32_t Malus = 0;
    uint32_t Bonus = 0;
  };
  void DeclarerEvenement(const QString& ANomEvenement, const TypeDeclarationEvenement& AValeurs);

  // Counts one outcome of a declared event (a failure when AEchec) for the
  // dotted address AIp and the machine AIdentifiantMachine; ARaison labels the
  // journal entries. An event not declared counts nothing.
  void EnregistrerResultatEvenement(const QString& ANomEvenement, const QString& AIp,
                                    const QString& AIdentifiantMachine, bool AEchec, const QString& ARaison);
  // Whether the address (and machine) may proceed; ADelaiSortie receives the
  // machine's black-listing delay when AIdentifiantMachine is not empty, else
  // the address's.
  bool AutoriserEvenement(const QString& AIp, const QString& AIdentifiantMachine, TDateTime& ADelaiSortie);
  // The same for an address already read (host order, first octet in the
  // high byte), as a connection's peer address gives it: no text made and
  // parsed again at each read.
  bool AutoriserEvenement(uint32_t AAdresse, const QString& AIdentifiantMachine, TDateTime& ADelaiSortie);

  // The application filter (always true while it is off).
  bool EstUneIPServeurAutorise(const QString& AIp);
  bool EstUneIPServeurHttpAutorise(const QString& AIp);
  bool EstUneIPRelaisAutorise(const QString& AIp);
  bool EstUneIPServiceWebAutorise(const QString& AIp);
  bool EstUneIPClientAutorise(const QString& AIp);

  // Declares a range (bounds in either order) of APrivilege (1 to 9; other
  // values are ignored).
  void AutorisationPlageIP(const QString& AIPDebut, const QString& AIPFin, uint32_t APrivilege);
  // The application kind AInterdiction is refused from the ranges of APrivilege.
  void InterdictionApplication(uint32_t APrivilege, uint32_t AInterdiction);
  // Forgets every range, interdiction and quick-filter flag.
  void EffacerIP();
  // Empties the counted rows.
  void EffacerBlacklist();
  // Applies the delays to every row.
  void PurgerBlackList();
  // EErreurMiseEnServiceParametresSecuriteIncorrects when the list works by
  // authorisation and no controlled or privileged range exists.
  void ControlerParametresAvantActivation(const TypeContexteActivation& AContexte);

  // The reports, after a purge; the HTML one escapes every outside text.
  void ProduireChainePourAffichageBlackListIP(QString& AChaine);
  void ProduireChainePourAffichageHTMLBlackListIP(QString& AChaine);

  // The counted rows, oldest first (reports and tests).
  std::vector<TypeBlackListageCSIP> LignesParAnciennete() const;
  int32_t NombreLignes() const { return int32_t(FLignes.size()); }

  uint32_t LimiteBlackListage(TypeGenreEntiteABlacklister AGenre) const { return FLimiteBlackListage[Indice(AGenre)]; }
  void SetLimiteBlackListage(TypeGenreEntiteABlacklister AGenre, uint32_t AValeur) {
    FLimiteBlackListage[Indice(AGenre)] = AValeur;
  }
  uint32_t ValeurSortieBlacklistage(TypeGenreEntiteABlacklister AGenre) const {
    return FValeurSortieBlacklistage[Indice(AGenre)];
  }
  void SetValeurSortieBlacklistage(TypeGenreEntiteABlacklister AGenre, uint32_t AValeur) {
    FValeurSortieBlacklistage[Indice(AGenre)] = AValeur;
  }
  // The black-listing delays of an address row and of a machine row.
  TDateTime DelaiSortieBlackList(TypeGenreEntiteABlacklister AGenre) const { return FDelaiSortieBlackList[Indice(AGenre)]; }
  void SetDelaiSortieBlackList(TypeGenreEntiteABlacklister AGenre, TDateTime AValeur) {
    FDelaiSortieBlackList[Indice(AGenre)] = AValeur;
  }
  // The age after which a row is forgotten.
  TDateTime DelaiOubli() const { return FDelaiSortieBlackList[2]; }
  void SetDelaiOubli(TDateTime AValeur) { FDelaiSortieBlackList[2] = AValeur; }

  bool FBLackListageUniquementParIP = false;     // count per address only
  bool FModePasDeBlacklistage = false;           // read by the settings only
  bool FGererParInterdiction = true;             // all allowed but forbidden ranges
  bool FFiltrageDesApplications = false;         // check application kinds
  int32_t FLimiteNombreEnregistrementBlackList = 500;
  bool FDesactiverLaBlackListe = false;          // nothing is ever black-listed
  QString FSeparateurPourAffichage = QStringLiteral(";");

 private:
  // An address as a number that sorts as its octets, first octet first.
  using TypeAdresse = uint32_t;
  struct TypeCleLigne {
    TypeAdresse Adresse;
    QString Machine;
    friend bool operator<(const TypeCleLigne& A, const TypeCleLigne& B) {
      return A.Adresse != B.Adresse ? A.Adresse < B.Adresse : A.Machine < B.Machine;
    }
  };
  struct TypeLigne {
    TypeBlackListageCSIP Valeur;
    std::multimap<TDateTime, TypeCleLigne>::iterator PositionDate;
  };
  struct TypePlages {
    std::vector<std::pair<TypeAdresse, TypeAdresse>> Bornes;  // sorted on the start when clean
    std::vector<TypeAdresse> FinMaximale;  // the highest end among the first i + 1 ranges
    bool Triees = true;
  };

  static int Indice(TypeGenreEntiteABlacklister AGenre) { return int(AGenre); }
  static TypeAdresse AdresseDepuisTexte(const QString& AIp);
  bool DansPlage(TypeAdresse AAdresse, uint32_t APrivilege);
  bool TestPlage(TypeAdresse AAdresse, uint32_t APrivilege);
  bool EstBlackliste(TypeAdresse AAdresse, const QString& AMachine);
  void Compter(TypeAdresse AAdresse, const QString& AMachine, bool AEchec, uint32_t APoints, const QString& ARaison);
  TypeLigne* Trouver(TypeAdresse AAdresse, const QString& AMachine);
  TypeLigne& Creer(TypeAdresse AAdresse, const QString& AMachine);
  void Dater(TypeLigne& ALigne, TDateTime ADate);
  void Supprimer(const TypeCleLigne& ACle);
  void OublierLigne(const TypeCleLigne& ACle);
  void OublierPlusAncienneSiAgee();
  void SortirDeBlacklist(TypeLigne& ALigne, const QString& ARaison, bool ADaterAdresse);
  void Journaliser(const QString& ATitre, const QString& ARaison, const TypeBlackListageCSIP& ALigne);
  bool FiltreApplication(const QString& AIp, uint32_t AGenre);

  std::array<uint32_t, 2> FLimiteBlackListage{};
  std::array<uint32_t, 2> FValeurSortieBlacklistage{};
  std::array<TDateTime, 3> FDelaiSortieBlackList{};
  bool FTableHashCodingIP[4][256][NombrePrivilegesIP] = {};
  std::map<QString, TypeBlackListageCSEvenement> FEvenements;
  std::map<TypeCleLigne, TypeLigne> FLignes;
  std::multimap<TDateTime, TypeCleLigne> FLignesParDate;
  std::array<TypePlages, NombrePrivilegesIP> FPlages;
  std::vector<std::pair<uint32_t, uint32_t>> FInterdictions;  // (privilege, application kind)
};

}  // namespace ks
