// The stored resources ("RESSOURCE": teachers, groups, classes, TD groups,
// option groups and rooms in one table), the curricula of resources
// ("RESSOURCECURSUS") and the resources of past years ("RESSOURCEHISTORIQUE").
//
// RESSOURCE is read in four layouts, chosen by the data version of the file:
// below 10.0.0 TypeNetRessourceAvant_10_0_0, below 11.0.0
// TypeNetRessourceAvant_11_0_0, below 12.0.0 TypeNetRessourceAvant_12_0_0,
// else TypeNetRessource, the one written. The current layout's column table
// reads them all (an older layout by name): a row starts from the new-row
// defaults of its stored genre and takes only the fields its genre carries
// (rows read under the genre's condition); an older layout lacks fields,
// which get what a row of that age had (the ECTS of a class by module
// without make-up, threshold 10.00; quotas stored in hundredths of an hour
// become minutes below 10.0.0...). The last row is the closing step: while a
// base is opened with another time grid, the day and week maxima are
// rescaled to the new grid
// (TGestionConversionGrilleHoraire::ConvertirMaximaRessource).
//
// References, reading / writing (ReferencesStockees.h):
//   owner, hourly cost, templates, photo    lenient / optional
//   civility                                 lenient / required
//   teacher status                           zero kept, else the reference
//                                            status (ratio nearest to 0.4887) / optional
//   birth place                              lenient / required
//   calendar (groups, classes, TD, options)  the default calendar / optional
//   site (rooms)                             the default site / the default site
//   authorisation profile (teachers)         the predefined profile / required
//
// Older bases kept in a resource what became tables of their own; reading
// them (the post-read actions, run right after each row is inserted):
//  - TActionPLAIdentifiantsRessourceAvant11_0_0 (files below 11.0.0): a
//    teacher's stored login (or its name) becomes a unique teacher login
//    with its stored password, hidden, and its CAS identifier a CAS login; a
//    room gets a unique login from its name and a new random password. The
//    kept login and password stay enciphered until they are handed over.
//  - TActionPLACreationLogisticienDepuisEmailResponsableSalle (below
//    10.0.0): the room managers' addresses of a room, split at each ";" and
//    each part trimmed (a bare ";" loses no character), each address naming
//    the staff member before its "@": an existing staff member of that name
//    is linked to the room, else one is created with a login and a random
//    password; a failure abandons that address only.
// Random passwords come from the system's cryptographic generator.
// The post-table converters create the initial rows of the tables older
// bases did not have (letterheads, report and transcript templates, teacher
// authorisation profiles) once the table they follow is read.
//
// SQL: "KAL_RESSOURCE" (its columns IDENTIFIANTCONNEXION and IDENTIFIANTCAS
// exist and are never filled), "KAL_RESSOURCECURSUS"; no export of the
// resources of past years.
//
// Threads: the main thread.
#pragma once

#include "core/serialisation/ValeursChiffrees.h"
#include "database/donnees/NetDonnee.h"
#include "model/stockage/EnregistrementsPartages.h"
#include "model/stockage/InstanciateursTablesKS.h"
#include "model/stockage/NetXiKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_NotationHistorique.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

struct TypeNetTelephoneProfesseur {
  QString Fixe;
  TypeNetTelephonePortable Portable;
  QString Bureau;  // office telephone
};
KS_TYPE_RECORD_DECLAREE(TypeNetTelephoneProfesseur)

struct TypeNetTelephoneProfesseurAvant_12_0_0 {
  QString Fixe;
  TypeNetTelephonePortable Portable;
};
KS_TYPE_RECORD_DECLAREE(TypeNetTelephoneProfesseurAvant_12_0_0)

struct TypeNetInfoNaissanceProfesseur {
  TDateTime Date = 0;
  int32_t IdentLieu = 0;  // the Ident of a place
};
KS_TYPE_RECORD_DECLAREE(TypeNetInfoNaissanceProfesseur)

struct TypeNetInfoNaissanceProfesseurAvant_12_0_0 {
  TDateTime Date = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetInfoNaissanceProfesseurAvant_12_0_0)

// The current layout (files of 12.0.0 and later). The four fields Genre,
// ModeCalculHS, Protection and PeriodeZOLDeporte hold an enumeration's
// ordinal in 4 bytes.
struct TypeNetRessource {
  uint32_t Ident = 0;
  QString Identifiant;
  QString Nom;
  QString LibelleLong;
  QString Code;
  int32_t EffectifSaisi = 0;
  Boolean EstPublie;
  int32_t MaxHeuresJour = 0;
  int32_t MaxHeuresHebdo = 0;
  TypeDomaine DomaineModifie;
  uint32_t IdentProprietaire = 0;
  uint32_t Genre = 0;
  int32_t QuotiteService = 0;
  int32_t QuotiteT1 = 0;
  int32_t QuotiteT1MaxHebdo = 0;
  int32_t QuotiteT1MaxCycle = 0;
  int32_t QuotiteT2 = 0;
  int32_t QuotiteT3 = 0;
  int32_t NombreMoisDeTravail = 0;
  int32_t QuotiteMensuelle = 0;
  uint32_t ModeCalculHS = 0;
  uint32_t IdentCivilite = 0;
  uint32_t IdentStatut = 0;
  QString Prenom;
  QString Email;
  QString NomJF;
  TypeNetAdresse Adresse;
  TypeNetTelephoneProfesseur Telephone;
  TypeNetInfoNaissanceProfesseur InfoNaissance;
  uint32_t IdentCalendrier = 0;
  Boolean LiensSelonEleves;
  uint32_t NombreSalles = 0;
  uint32_t Protection = 0;
  uint32_t IdentSite = 0;
  int32_t JoursParAnMaximum = 0;
  int32_t JoursParSemaineMaximum = 0;
  int32_t DemiJoursParSemaineMaximum = 0;
  Boolean AvecReceptionSMS;
  Boolean AvecReceptionEMAIL;
  Boolean AccessibleALaReservation;
  TColor Couleur = 0;
  uint32_t CoutHoraire = 0;  // the Ident of an hourly cost
  uint32_t PeriodeZOLDeporte = 0;
  QString Memo;
  QString CodeFiscal;
  uint32_t IdentMaquetteReleve = 0;
  uint32_t IdentMaquetteBulletin = 0;
  uint32_t IdentPhoto = 0;
  uint32_t IdentAutorisation = 0;
  Boolean ECTSAttributionParModule;
  Boolean ECTSAvecRattrapage;
  uint16_t ECTSNoteSeuilRattrapage = 0;  // a grading value
};
KS_TYPE_RECORD_DECLAREE(TypeNetRessource)

// Files of 11.x.
struct TypeNetRessourceAvant_12_0_0 {
  uint32_t Ident = 0;
  QString Identifiant;
  QString Nom;
  QString LibelleLong;
  QString Code;
  int32_t EffectifSaisi = 0;
  Boolean EstPublie;
  Boolean HorsEnseignement;  // dropped
  int32_t MaxHeuresJour = 0;
  int32_t MaxHeuresHebdo = 0;
  TypeDomaine DomaineModifie;
  uint32_t IdentProprietaire = 0;
  uint32_t Genre = 0;
  int32_t QuotiteService = 0;
  int32_t QuotiteT1 = 0;
  int32_t QuotiteT1MaxHebdo = 0;
  int32_t QuotiteT1MaxCycle = 0;
  int32_t QuotiteT2 = 0;
  int32_t QuotiteT3 = 0;
  int32_t NombreMoisDeTravail = 0;
  int32_t QuotiteMensuelle = 0;
  uint32_t ModeCalculHS = 0;
  uint32_t IdentCivilite = 0;
  uint32_t IdentStatut = 0;
  QString Prenom;
  QString Email;
  QString NomJF;
  TypeNetAdresse Adresse;
  TypeNetTelephoneProfesseurAvant_12_0_0 Telephone;
  TypeNetInfoNaissanceProfesseurAvant_12_0_0 InfoNaissance;
  uint32_t IdentCalendrier = 0;
  Boolean LiensSelonEleves;
  uint32_t NombreSalles = 0;
  uint32_t Protection = 0;
  uint32_t IdentSite = 0;
  int32_t JoursParAnMaximum = 0;
  int32_t JoursParSemaineMaximum = 0;
  int32_t DemiJoursParSemaineMaximum = 0;
  Boolean AvecReceptionSMS;
  Boolean AvecReceptionEMAIL;
  Boolean AccessibleALaReservation;
  TColor Couleur = 0;
  uint32_t CoutHoraire = 0;
  uint32_t PeriodeZOLDeporte = 0;
  QString Memo;
  uint32_t IdentMaquetteReleve = 0;
  uint32_t IdentMaquetteBulletin = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRessourceAvant_12_0_0)

// Files of 10.x: the logins lived in the resource; quotas in hundredths of an hour.
struct TypeNetRessourceAvant_11_0_0 {
  uint32_t Ident = 0;
  QString IdentifiantConnexion;  // the login
  QString Identifiant;
  QString IdentifiantCAS;        // the identifier at a CAS single-sign-on server
  QString Nom;
  QString Code;
  int32_t TauxOccupation = 0;    // dropped
  int32_t EffectifSaisi = 0;
  Boolean EstPublie;
  Boolean HorsEnseignement;      // dropped
  int32_t MaxHeuresJour = 0;
  int32_t MaxHeuresHebdo = 0;
  TypeDomaine DomaineModifie;
  uint32_t IdentProprietaire = 0;
  uint32_t Genre = 0;
  int32_t QuotiteService = 0;
  int32_t QuotiteT1 = 0;
  int32_t QuotiteT1MaxHebdo = 0;
  int32_t QuotiteT1MaxCycle = 0;
  int32_t QuotiteT2 = 0;
  int32_t QuotiteT3 = 0;
  int32_t NombreMoisDeTravail = 0;
  int32_t QuotiteMensuelle = 0;
  uint32_t ModeCalculHS = 0;
  uint32_t IdentCivilite = 0;
  uint32_t IdentStatut = 0;
  QString MotDePasse;            // the password
  QString Prenom;
  QString Email;
  QString NomJF;
  TypeNetAdresse Adresse;
  TypeNetTelephoneProfesseurAvant_12_0_0 Telephone;
  TypeNetInfoNaissanceProfesseurAvant_12_0_0 InfoNaissance;
  uint32_t IdentCalendrier = 0;
  Boolean LiensSelonEleves;
  uint32_t NombreSalles = 0;
  uint32_t Protection = 0;
  uint32_t IdentSite = 0;
  int32_t JoursParAnMaximum = 0;
  int32_t JoursParSemaineMaximum = 0;
  int32_t DemiJoursParSemaineMaximum = 0;
  Boolean AvecReceptionSMS;
  Boolean AvecReceptionEMAIL;
  Boolean AccessibleALaReservation;
  TColor Couleur = 0;
  uint32_t CoutHoraire = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRessourceAvant_11_0_0)

// Files below 10.0.0: as 10.x up to the site, then the room managers'
// addresses; no colour, no hourly cost.
struct TypeNetRessourceAvant_10_0_0 {
  uint32_t Ident = 0;
  QString IdentifiantConnexion;
  QString Identifiant;
  QString IdentifiantCAS;
  QString Nom;
  QString Code;
  int32_t TauxOccupation = 0;
  int32_t EffectifSaisi = 0;
  Boolean EstPublie;
  Boolean HorsEnseignement;
  int32_t MaxHeuresJour = 0;
  int32_t MaxHeuresHebdo = 0;
  TypeDomaine DomaineModifie;
  uint32_t IdentProprietaire = 0;
  uint32_t Genre = 0;
  int32_t QuotiteService = 0;
  int32_t QuotiteT1 = 0;
  int32_t QuotiteT1MaxHebdo = 0;
  int32_t QuotiteT1MaxCycle = 0;
  int32_t QuotiteT2 = 0;
  int32_t QuotiteT3 = 0;
  int32_t NombreMoisDeTravail = 0;
  int32_t QuotiteMensuelle = 0;
  uint32_t ModeCalculHS = 0;
  uint32_t IdentCivilite = 0;
  uint32_t IdentStatut = 0;
  QString MotDePasse;
  QString Prenom;
  QString Email;
  QString NomJF;
  TypeNetAdresse Adresse;
  TypeNetTelephoneProfesseurAvant_12_0_0 Telephone;
  TypeNetInfoNaissanceProfesseurAvant_12_0_0 InfoNaissance;
  uint32_t IdentCalendrier = 0;
  Boolean LiensSelonEleves;
  uint32_t NombreSalles = 0;
  uint32_t Protection = 0;
  uint32_t IdentSite = 0;
  QString EmailResponsable;  // the room managers' addresses, separated by ";"
  int32_t JoursParAnMaximum = 0;
  int32_t JoursParSemaineMaximum = 0;
  int32_t DemiJoursParSemaineMaximum = 0;
  Boolean AvecReceptionSMS;
  Boolean AvecReceptionEMAIL;
  Boolean AccessibleALaReservation;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRessourceAvant_10_0_0)

// --- post-read actions ---------------------------------------------------------------

// The logins of a teacher or a room of a file below 11.0.0.
class TActionPLAIdentifiantsRessourceAvant11_0_0 : public TActionPostLectureArticleKS {
  KS_CLASSE_DECLAREE(TActionPLAIdentifiantsRessourceAvant11_0_0, TActionPostLectureArticleKS)
 public:
  using TActionPostLectureArticleKS::TActionPostLectureArticleKS;
  // Keeps the three values enciphered and activates the action; raises
  // Exception (inactive) when no cipher is installed.
  void SetInfos(const QString& AIdentifiantConnexion, const QString& AIdentifiantCAS, const QString& AMotDePasse);
  // Creates the row's logins through the base's authenticators' service
  // (nothing without one); a refused creation raises.
  void Executer(uint32_t ANumero, Ptr<IResultat>& AErreur) override;

 private:
  TypeLoginChiffre FIdentifiantConnexion;
  TypeLoginChiffre FIdentifiantCAS;
  TypeMotDePasseChiffre FMotDePasse;
};

// The room managers of a room of a file below 10.0.0.
class TActionPLACreationLogisticienDepuisEmailResponsableSalle : public TActionPostLectureArticleKS {
  KS_CLASSE_DECLAREE(TActionPLACreationLogisticienDepuisEmailResponsableSalle, TActionPostLectureArticleKS)
 public:
  using TActionPostLectureArticleKS::TActionPostLectureArticleKS;
  void SetInfos(const QString& AEmailResponsable);
  void Executer(uint32_t ANumero, Ptr<IResultat>& AErreur) override;
  // The addresses of a managers' text: split at each ";", each part trimmed
  // of blanks and control characters, empty parts skipped.
  static QStringList Adresses(const QString& ATexte);

 private:
  QString FEmailResponsable;
};

// A new random password of the base's web-publication length (8 when it is
// 0), each character drawn once from the digits 2-9 and the letters without
// look-alikes, by the system's cryptographic generator; raises Exception
// when the length cannot be reached.
QString MotDePasseAleatoireKS(TBaseXiKS* ABase);

// --- post-table converters ----------------------------------------------------------

// Creates the initial rows of its tables (flag false) once the table it
// follows is read; its errors cleared.
class TCreationArticlesInitiauxApresTable : public TObjetInterfacable, public virtual IConvertisseurPostTable {
  KS_CLASSE_DECLAREE(TCreationArticlesInitiauxApresTable, TObjetInterfacable)
  KS_INTERFACES(IConvertisseurPostTable)
 public:
  TCreationArticlesInitiauxApresTable(TBaseXiKS* ABase, std::vector<const TClass*> ATables)
      : TObjetInterfacable(false), FBase(ABase), FTables(std::move(ATables)) {}
  void TraiterPostTable(const TClass* AClasseTable, Ptr<IResultat>& AErreur) override;

 private:
  TBaseXiKS* FBase;
  std::vector<const TClass*> FTables;
};

// "CreationEnteteParDefaut": the letterheads.
class TCreationEntetesParDefaut : public TCreationArticlesInitiauxApresTable {
  KS_CLASSE_DECLAREE(TCreationEntetesParDefaut, TCreationArticlesInitiauxApresTable)
 public:
  explicit TCreationEntetesParDefaut(TBaseXiKS* ABase);
};
// "CreationMaquettesParDefautBulletinEtReleve": the report-card templates, then the transcript templates.
class TCreationMaquettesParDefautBulletinEtReleve : public TCreationArticlesInitiauxApresTable {
  KS_CLASSE_DECLAREE(TCreationMaquettesParDefautBulletinEtReleve, TCreationArticlesInitiauxApresTable)
 public:
  explicit TCreationMaquettesParDefautBulletinEtReleve(TBaseXiKS* ABase);
};
// "CreationAutorisationProfesseurParDefaut": the teacher authorisation profiles.
class TCreationAutorisationProfesseurParDefaut : public TCreationArticlesInitiauxApresTable {
  KS_CLASSE_DECLAREE(TCreationAutorisationProfesseurParDefaut, TCreationArticlesInitiauxApresTable)
 public:
  explicit TCreationAutorisationProfesseurParDefaut(TBaseXiKS* ABase);
};

// --- descriptors ---------------------------------------------------------------------

// The post-read actions a reader hands its older fields to (nil: not attached).
struct TActionsLectureRessource {
  TActionPLAIdentifiantsRessourceAvant11_0_0* ActionIdentifiants = nullptr;
  TActionPLACreationLogisticienDepuisEmailResponsableSalle* ActionLogisticien = nullptr;
};

// Its column table (NetTableKS_Ressource.cpp): a row is read by the rows of
// its stored genre, from that genre's new-row defaults, and written by the
// rows of the row's genre.
class TNetRessource : public TNetXiKSColonnes<TNetRessource, TypeRessource, TypeNetRessource>,
                      public TActionsLectureRessource {
  KS_NET_COLONNES(TNetRessource, TypeRessource, TypeNetRessource)
};

// Files of 11.x: the telephone and the birth lack the office telephone and
// the birth place (read as empty); no tax code, photo or profile (the
// predefined one); a group's ECTS as a class by module without make-up,
// threshold 10.00.
class TNetRessourceAvant_12_0_0
    : public TNetXiKSAncien<TNetRessourceAvant_12_0_0, TNetRessource, TypeNetRessourceAvant_12_0_0>,
      public TActionsLectureRessource {
  KS_NET_ANCIEN(TNetRessourceAvant_12_0_0, TNetRessource, TypeNetRessourceAvant_12_0_0)
  static QStringList ChampsDifferents();
  static QStringList ChampsCompletes();
  void Completer(const TypeNetRessourceAvant_12_0_0& AAncien, TypeNetRessource& ACourant, Ptr<IResultat>&);
};

// Files of 10.x: as 11.x, and no long label, memo or templates (a class
// gets the default ones); quotas in hundredths of an hour; the period of a
// remote room is the day; a room's telephone is not read; the logins are
// handed to their action.
class TNetRessourceAvant_11_0_0
    : public TNetXiKSAncien<TNetRessourceAvant_11_0_0, TNetRessource, TypeNetRessourceAvant_11_0_0>,
      public TActionsLectureRessource {
  KS_NET_ANCIEN(TNetRessourceAvant_11_0_0, TNetRessource, TypeNetRessourceAvant_11_0_0)
  static QStringList ChampsDifferents();
  static QStringList ChampsCompletes();
  void Completer(const TypeNetRessourceAvant_11_0_0& AAncien, TypeNetRessource& ACourant, Ptr<IResultat>&);
  void ApresLectureArticle(const TypeNetRessourceAvant_11_0_0& AAncien, const TypeNetRessource&, TypeRessource& ARecord,
                           Ptr<IResultat>& AErreur);
};

// Files below 10.0.0: as 10.x, and no colour or hourly cost; a room's
// managers' addresses handed to their action.
class TNetRessourceAvant_10_0_0
    : public TNetXiKSAncien<TNetRessourceAvant_10_0_0, TNetRessource, TypeNetRessourceAvant_10_0_0>,
      public TActionsLectureRessource {
  KS_NET_ANCIEN(TNetRessourceAvant_10_0_0, TNetRessource, TypeNetRessourceAvant_10_0_0)
  static QStringList ChampsDifferents();
  static QStringList ChampsCompletes();
  void Completer(const TypeNetRessourceAvant_10_0_0& AAncien, TypeNetRessource& ACourant, Ptr<IResultat>&);
  void ApresLectureArticle(const TypeNetRessourceAvant_10_0_0& AAncien, const TypeNetRessource&, TypeRessource& ARecord,
                           Ptr<IResultat>& AErreur);
};

// A new base has no resource.
class TGestionnaireArticlesInitiauxRessource : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxRessource, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  void ApresArticlesInitiaux(int32_t) override {}
};

// --- curricula of resources ------------------------------------------------------------

// Ident, the resource and the curriculum (required both ways), the calendar
// period (optional both ways).
struct TypeNetRessourceCursus {
  uint32_t Ident = 0;
  uint32_t IdentRessource = 0;
  uint32_t IdentCursus = 0;
  uint32_t IdentPeriodeCalendrier = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRessourceCursus)

// Below 11.0.0 a period was its rank (Ordre) in a calendar; 0 for none.
struct TypeNetRessourceCursusAvant11_0_0 {
  uint32_t Ident = 0;
  uint32_t IdentRessource = 0;
  uint32_t IdentCursus = 0;
  uint32_t IdentCalendrier = 0;
  uint32_t PeriodeCalendrier = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRessourceCursusAvant11_0_0)

// Its column table: NetTableKS_Ressource.cpp.
class TNetRessourceCursus : public TNetXiKSColonnes<TNetRessourceCursus, TypeRessourceCursus, TypeNetRessourceCursus> {
  KS_NET_COLONNES(TNetRessourceCursus, TypeRessourceCursus, TypeNetRessourceCursus)
};

// The period: that of rank PeriodeCalendrier in the calendar (required), 0
// for rank 0 or none.
class TNetRessourceCursusAvant11_0_0
    : public TNetXiKSAncien<TNetRessourceCursusAvant11_0_0, TNetRessourceCursus, TypeNetRessourceCursusAvant11_0_0> {
  KS_NET_ANCIEN(TNetRessourceCursusAvant11_0_0, TNetRessourceCursus, TypeNetRessourceCursusAvant11_0_0)
  static QStringList ChampsDifferents() {
    return {QStringLiteral("IdentCalendrier"), QStringLiteral("PeriodeCalendrier")};
  }
  void ApresLectureArticle(const TypeNetRessourceCursusAvant11_0_0& AAncien, const TypeNetRessourceCursus&,
                           TypeRessourceCursus& ARecord, Ptr<IResultat>& AErreur);
};

// --- resources of past years (one layout, copied both ways, no SQL) ----------------------

struct TypeNetRessourceHistorique {
  uint32_t Ident = 0;
  TypeGenreRessource Genre = TypeGenreRessource::Professeur;  // one byte
  QString Code;
  QString Nom;
  QString Prenom;
  Boolean ECTSAttributionParModule;
  Boolean ECTSAvecRattrapage;
  uint16_t ECTSNoteSeuilRattrapage = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRessourceHistorique)

class TNetRessourceHistorique
    : public TNetXiKSColonnes<TNetRessourceHistorique, TypeRessourceHistorique, TypeNetRessourceHistorique> {
  KS_NET_COLONNES(TNetRessourceHistorique, TypeRessourceHistorique, TypeNetRessourceHistorique)
};

}  // namespace ks
