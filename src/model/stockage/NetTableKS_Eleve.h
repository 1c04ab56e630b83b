// The stored students ("ELEVE"), the students of past years
// ("ELEVEHISTORIQUE"), the memberships of a student in a resource
// ("RelationRessourceEleve") and the promotions of a student in past years
// ("RELATIONHISTORIQUERESSOURCEELEVE").
//
// ELEVE is read in three layouts, chosen by the data version of the file:
// below 11.0.0 TypeNetEleveAvant_11_0_0 (the login, the CAS identifier and
// the password still lived in the student), below 12.0.0
// TypeNetEleveAvant_12_0_0 (no social-security, comment, contribution or
// insurance fields), else TypeNetEleve, the one written. One column table
// reads them all: an older record is read by name, the fields it lacks
// left empty (contribution TC_Sans, references 0, no photo below 11.0.0).
// Reading normalises the mobile calling code (blanks trimmed, one leading
// "+" removed); writing copies it as it stands.
//
// References, reading / writing (ReferencesStockees.h):
//   civility, insurance, mutual insurer, contribution reason   lenient / required
//   birth place and country, admission mode, owner, photo       lenient / optional
//   the address's place, country and province                   lenient / optional
//   membership: the resource and the student                    required / required
//   past-year promotion: the resource (a live resource or a past-year one)
//   and the student (a live student or a past-year one), each in the table
//   its kind field names                                         required / required
// A kind field naming a table of the other side gives 0 and the error
// "Table historique non prise en charge", the other fields kept.
//
// A student of a file below 11.0.0 gets its logins once its row is
// inserted (TActionPLIdentifiantsEleveAvant11_0_0): its stored login, or
// else its last name, made a unique student login (blanks removed, then 2,
// 3... appended), with its stored password, hidden; its CAS identifier, when
// stored, a CAS login. The kept texts stay enciphered until handed over.
//
// SQL: "KAL_ETUDIANT", "KAL_REL_RESSOURCEELEVE"; the two tables of past
// years are not exported.
//
// Threads: the main thread.
#pragma once

#include "model/stockage/ActionIdentifiantsAnciens.h"
#include "model/stockage/EnregistrementsPartages.h"
#include "model/stockage/InstanciateursTablesKS.h"
#include "model/stockage/NetXiKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_NotationHistorique.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_RelationsHistorique.h"

namespace ks {

// --- the nested stored records of a student ----------------------------------------------

struct TypeNetTelephoneEleve {
  QString Fixe;
  TypeNetTelephonePortable Portable;
};
KS_TYPE_RECORD_DECLAREE(TypeNetTelephoneEleve)

struct TypeNetInfoNaissance {
  TDateTime Date = 0;
  uint32_t IdentLieu = 0;
  uint32_t IdentPays = 0;
  Boolean Sexe;  // true: female
};
KS_TYPE_RECORD_DECLAREE(TypeNetInfoNaissance)

struct TypeNetInfoAnnee {
  Boolean Redoublant;  // repeating the year
  QString Cursus;
  uint32_t IdentModaliteAdmission = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetInfoAnnee)

// --- students --------------------------------------------------------------------------

// The current layout (files of 12.0.0 and later).
struct TypeNetEleve {
  uint32_t Ident = 0;
  QString Identifiant;
  uint32_t IdentCivilite = 0;
  QString Nom;
  QString NomJF;  // maiden name
  QString Prenom;
  TypeNetAdresse Adresse;
  TypeNetTelephoneEleve Telephone;
  QString NumeroNational;
  QString NumeroSecuriteS;  // social-security number
  QString CleSecuriteS;     // its check key
  QString Commentaire;
  TypeCotisation Cotisation = TypeCotisation::TC_Sans;
  QString NumeroContrat;
  uint32_t IdentAssurance = 0;
  uint32_t IdentMutuelle = 0;
  uint32_t IdentMotifCotisation = 0;
  TypeNetInfoNaissance InfoNaissance;
  TypeNetInfoAnnee InfoAnnee;
  QString Email;
  Boolean EstPublie;
  uint32_t IdentProprietaire = 0;  // a user copy
  Boolean AvecReceptionSMS;
  Boolean DestinataireEnvoiInfo;  // receives the information mailings
  uint32_t IdentPhoto = 0;        // an external file
};
KS_TYPE_RECORD_DECLAREE(TypeNetEleve)

// Files of 11.x.
struct TypeNetEleveAvant_12_0_0 {
  uint32_t Ident = 0;
  QString Identifiant;
  uint32_t IdentCivilite = 0;
  QString Nom;
  QString NomJF;
  QString Prenom;
  TypeNetAdresse Adresse;
  TypeNetTelephoneEleve Telephone;
  QString NumeroNational;
  TypeNetInfoNaissance InfoNaissance;
  TypeNetInfoAnnee InfoAnnee;
  QString Email;
  Boolean EstPublie;
  uint32_t IdentProprietaire = 0;
  Boolean AvecReceptionSMS;
  Boolean DestinataireEnvoiInfo;
  uint32_t IdentPhoto = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetEleveAvant_12_0_0)

// Files below 11.0.0: the logins lived in the student; no photo.
struct TypeNetEleveAvant_11_0_0 {
  uint32_t Ident = 0;
  QString IdentifiantConnexion;  // the login
  QString Identifiant;
  QString IdentifiantCAS;  // the identifier at a CAS single-sign-on server
  uint32_t IdentCivilite = 0;
  QString Nom;
  QString NomJF;
  QString Prenom;
  TypeNetAdresse Adresse;
  TypeNetTelephoneEleve Telephone;
  QString NumeroNational;
  TypeNetInfoNaissance InfoNaissance;
  TypeNetInfoAnnee InfoAnnee;
  QString Email;
  Boolean EstPublie;
  QString MotDePasse;  // the password
  uint32_t IdentProprietaire = 0;
  Boolean AvecReceptionSMS;
  Boolean DestinataireEnvoiInfo;
};
KS_TYPE_RECORD_DECLAREE(TypeNetEleveAvant_11_0_0)

// The logins of a student of a file below 11.0.0.
class TActionPLIdentifiantsEleveAvant11_0_0 : public TActionPLAIdentifiantsAnciensKS {
  KS_CLASSE_DECLAREE(TActionPLIdentifiantsEleveAvant11_0_0, TActionPLAIdentifiantsAnciensKS)
 public:
  using TActionPLAIdentifiantsAnciensKS::TActionPLAIdentifiantsAnciensKS;
  // The kept login, else the student's last name, made a unique student
  // login with the kept password, hidden; the CAS login when kept. A
  // refused creation raises.
  void Executer(uint32_t ANumero, Ptr<IResultat>& AErreur) override;
};

// Its column table: NetTableKS_Eleve.cpp.
class TNetEleve : public TNetXiKSColonnes<TNetEleve, TypeEleve, TypeNetEleve> {
  KS_NET_COLONNES(TNetEleve, TypeEleve, TypeNetEleve)
};

// Files of 11.x: the fields from the social-security number to the
// contribution reason read as the current layout's defaults.
class TNetEleveAvant_12_0_0 : public TNetXiKSAncien<TNetEleveAvant_12_0_0, TNetEleve, TypeNetEleveAvant_12_0_0> {
  KS_NET_ANCIEN(TNetEleveAvant_12_0_0, TNetEleve, TypeNetEleveAvant_12_0_0)
  static QStringList ChampsCompletes();
};

// Files below 11.0.0: the same defaults and no photo; the login, the CAS
// identifier and the password handed to the logins' action (when attached).
class TNetEleveAvant_11_0_0 : public TNetXiKSAncien<TNetEleveAvant_11_0_0, TNetEleve, TypeNetEleveAvant_11_0_0> {
  KS_NET_ANCIEN(TNetEleveAvant_11_0_0, TNetEleve, TypeNetEleveAvant_11_0_0)
  static QStringList ChampsDifferents();
  static QStringList ChampsCompletes();
  void ApresLectureArticle(const TypeNetEleveAvant_11_0_0& AAncien, const TypeNetEleve&, TypeEleve&,
                           Ptr<IResultat>& AErreur);
  // The action the instanciator attached (nil: none); owned by the descriptor.
  TActionPLIdentifiantsEleveAvant11_0_0* ActionIdentifiants = nullptr;
};

// --- students of past years (one layout, copied both ways, no SQL) ----------------------

struct TypeNetEleveHistorique {
  uint32_t Ident = 0;
  QString Nom;
  QString NomJF;
  QString Prenom;
  TDateTime DateNaissance = 0;
  QString NumeroNational;
};
KS_TYPE_RECORD_DECLAREE(TypeNetEleveHistorique)

class TNetEleveHistorique : public TNetXiKSColonnes<TNetEleveHistorique, TypeEleveHistorique, TypeNetEleveHistorique> {
  KS_NET_COLONNES(TNetEleveHistorique, TypeEleveHistorique, TypeNetEleveHistorique)
};

// --- memberships of a student in a resource ---------------------------------------------

struct TypeNetRelationRessourceEleve {
  uint32_t Ident = 0;
  TypeGenreRessource GenreRessource = TypeGenreRessource::Professeur;  // one byte
  uint32_t IdentRessource = 0;
  uint32_t IdentEleve = 0;
  TDateTime DateEntree = 0;
  TDateTime DateSortie = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationRessourceEleve)

class TNetRelationRessourceEleve
    : public TNetXiKSColonnes<TNetRelationRessourceEleve, TypeRelationRessourceEleve, TypeNetRelationRessourceEleve> {
  KS_NET_COLONNES(TNetRelationRessourceEleve, TypeRelationRessourceEleve, TypeNetRelationRessourceEleve)
};

// --- promotions of a student in past years (no SQL) ---------------------------------------

struct TypeNetRelationHistoriqueRessourceEleve {
  uint32_t Ident = 0;
  int32_t Annee = 0;
  TypeGenreTableHistorique GenreRessourceHistorique = TypeGenreTableHistorique::TH_Promo;  // one byte
  uint32_t IdentRessource = 0;
  TypeGenreTableHistorique GenreEleveHistorique = TypeGenreTableHistorique::TH_Eleve;  // one byte
  uint32_t IdentEleve = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationHistoriqueRessourceEleve)

class TNetRelationHistoriqueRessourceEleve
    : public TNetXiKSColonnes<TNetRelationHistoriqueRessourceEleve, TypeRelationHistoriqueRessourceEleve,
                              TypeNetRelationHistoriqueRessourceEleve> {
  KS_NET_COLONNES(TNetRelationHistoriqueRessourceEleve, TypeRelationHistoriqueRessourceEleve,
                  TypeNetRelationHistoriqueRessourceEleve)
};

// The table a kind of the history names in ABase (the base's by-kind map),
// when AGenre is one of the two kinds of that side (AEleve: the students'
// side, else the promotions'); nil otherwise.
TXiClientServeur_* TableDuGenreHistoriqueKS(TBaseXiKS* ABase, TypeGenreTableHistorique AGenre, bool AEleve);

}  // namespace ks
