// The display queries of persons: the texts under which teachers, students,
// parents, companies (through their contact), internship masters and staff
// members appear in printed reports, exports, imports and the iCalendar
// export: a label under display options, a name in a numbered name mode,
// the civility, the postal address, the login and CAS identifier in clear,
// and for students their dates, birth place, nationality and admission mode.
//
// Every class answers IRequetesVisuIndividu, so that a caller reads the
// civility, formatted name and address of any person without knowing its
// kind. The interface's count is the query object's own, which the base owns:
// releasing the last reference frees nothing.
//
// A person, reference or link that does not exist gives the empty text;
// nothing raises but the deciphering of a stored login ("Erreur de
// déchiffrement."). A login in clear lives for the caller's operation only:
// it is never written to a trace, a journal or an error text.
//
// Name modes (TypeModeNomEtPrenom, from civility C, name N, first name P;
// the initial of a text is its first character in capitals under the user's
// locale; "C before x" is C + " " + x when C is not empty, else x; every
// result, the inner one too, is trimmed of blanks at both ends):
//   0 N; 1 C before mode 0; 2, 12, 15 P; 3, 16 N then " " + P when P is not
//   empty; 4, 17 C before mode 3; 5 N then " " + initial of P + "." when P
//   is not empty; 6 C before mode 5; 7 initial of N then initial of P (each
//   when its text is not empty), "." appended when that is one character; 8
//   initial of P + "." when P is not empty, then " " + N when N is not
//   empty; 9 C before mode 8; 10 P then " " + N when N is not empty; 11 C
//   before mode 10; 13, 14 empty; 20 (students only) P trimmed and cut before
//   its first blank; any other value empty.
//
// Threads: the main thread. Ownership: the base owns the objects; the tables
// and queries they read are the base's (not owned).
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "core/objects/Interface.h"
#include "core/objects/TypesDeBase.h"
#include "database/base/BaseXi.h"
#include "model/requetes/RequetesVisu.h"

namespace ks {

class TRequetesEleves;
class TRequetesPersonnel;
class TRequetesProfesseurs;
class TRequetesResponsable;
class TXiAuthentifiant;
class TXiAutorisationProfesseur;
class TXiCivilite;
class TXiCopieUtilisateur;
class TXiEleve;
class TXiEntreprise;
class TXiLieu;
class TXiMaitreDeStage;
class TXiModaliteAdmission;
class TXiPays;
class TXiPersonnel;
class TXiProvince;
class TXiRelationRessourceEleve;
class TXiResponsable;
class TXiRessource;
struct IGestionUtilisateurConnecte;
struct TypeAdresse;
struct TypeEleve;
struct TypeMaitreDeStage;
struct TypePersonnel;
struct TypeResponsable;
struct TypeRessource;
struct TypeEntreprise;

// A name mode, 0 to 20 (see the header).
using TypeModeNomEtPrenom = uint8_t;

// The texts of a person of any kind; every operation takes its article number.
struct IRequetesVisuIndividu : virtual IInterface {
  KS_INTERFACE(IRequetesVisuIndividu, "{9DEDFAE7-75A6-41E8-8CAD-9B07F67580FF}")
  virtual QString GetCivilite(uint32_t ANumero) = 0;
  virtual QString GetNomFormate(uint32_t ANumero, TypeModeNomEtPrenom AMode) = 0;
  virtual QString GetAdresse1(uint32_t ANumero) = 0;
  virtual QString GetAdresse2(uint32_t ANumero) = 0;
  virtual QString GetAdresse3(uint32_t ANumero) = 0;
  virtual QString GetAdresse4(uint32_t ANumero) = 0;
  virtual QString GetCodePostal(uint32_t ANumero) = 0;
  virtual QString GetVille(uint32_t ANumero) = 0;
  // Always the empty text.
  virtual QString GetChampReserve(uint32_t ANumero) = 0;
  virtual QString GetProvince(uint32_t ANumero) = 0;
  virtual QString GetPays(uint32_t ANumero) = 0;

 protected:
  ~IRequetesVisuIndividu() = default;
};

// The name of a person in a name mode; mode 20 only with AAvecMode20.
QString FormaterNomEtPrenom(const QString& ACivilite, const QString& ANom, const QString& APrenom,
                            TypeModeNomEtPrenom AMode, bool AAvecMode20 = false);

// The tables of the texts of references every person's queries read.
struct TTablesVisuIndividu {
  TXiCivilite& Civilites;
  TXiLieu& Lieux;
  TXiPays& Pays;
  TXiProvince& Provinces;
};

// What the six classes share: the texts of references and the address
// operations over the address a class finds for a person.
class TRequetesVisuIndividu : public TRequetesVisu, public virtual IRequetesVisuIndividu {
  KS_CLASSE_DECLAREE(TRequetesVisuIndividu, TRequetesVisu)
  KS_INTERFACES(IRequetesVisuIndividu)
 public:
  explicit TRequetesVisuIndividu(const TTablesVisuIndividu& ATables) : FTables(ATables) {}

  QString GetAdresse1(uint32_t ANumero) override;
  QString GetAdresse2(uint32_t ANumero) override;
  QString GetAdresse3(uint32_t ANumero) override;
  QString GetAdresse4(uint32_t ANumero) override;
  QString GetCodePostal(uint32_t ANumero) override;
  QString GetVille(uint32_t ANumero) override;
  QString GetChampReserve(uint32_t ANumero) override;
  QString GetProvince(uint32_t ANumero) override;
  QString GetPays(uint32_t ANumero) override;

  // The Nom of a civility, the Libelle of a place, the Nom of a country or
  // province; empty for 0 or a missing row.
  QString LibelleCivilite(uint32_t ACivilite) const;
  QString LibelleVille(uint32_t ALieu) const;
  QString LibellePays(uint32_t APays) const;
  QString LibelleProvince(uint32_t AProvince) const;

 protected:
  // The person's address; nil when it has none (or does not exist).
  virtual const TypeAdresse* AdresseDe(uint32_t ANumero) const = 0;
  // A login row's login in clear; empty for 0. Raises on a deciphering error.
  static QString LoginEnClair(TXiAuthentifiant& AAuthentifiants, uint32_t AAuthentifiant);

  TTablesVisuIndividu FTables;
};

class TRequetesVisuProfesseur : public TRequetesVisuIndividu {
  KS_CLASSE_DECLAREE(TRequetesVisuProfesseur, TRequetesVisuIndividu)
 public:
  TRequetesVisuProfesseur(const TTablesVisuIndividu& ATables, TXiRessource& ARessources,
                          TXiAuthentifiant& AAuthentifiants, TXiAutorisationProfesseur& AAutorisations,
                          TRequetesProfesseurs& ARequetesProfesseurs)
      : TRequetesVisuIndividu(ATables),
        FRessources(ARessources),
        FAuthentifiants(AAuthentifiants),
        FAutorisations(AAutorisations),
        FRequetesProfesseurs(ARequetesProfesseurs) {}

  // Code (then ASeparateur when a name part follows), civility, Nom
  // (capitals with PAI_EnMajuscule), Prenom (its initials with
  // PAI_InitialeDuPrenom); Nom when empty unless PAI_SansValeurParDefaut.
  QString Libelle(uint32_t AProfesseur, const TypeParametresAffichage& AOptions, const QString& ASeparateur) const;
  // The teachers in the order of the resources' key (CT_Code: kind, code,
  // name; else kind, name, code); numbers the key does not hold are dropped.
  TCardinalDynArray TrierProfesseurs(std::span<const uint32_t> AProfesseurs, const TypeParamsChampTri& ATri) const;
  QString FormaterNom(const TypeRessource& AProfesseur, TypeModeNomEtPrenom AMode) const;
  QString GetCivilite(uint32_t AProfesseur) override;
  QString GetNomFormate(uint32_t AProfesseur, TypeModeNomEtPrenom AMode) override;
  // The login (CAS login) in clear; empty without login row.
  QString GetIdentifiantCAS(uint32_t AProfesseur) const;
  QString GetLogin(uint32_t AProfesseur) const;
  // The Libelle of the teacher's authorisation profile.
  QString GetAutorisation(uint32_t AProfesseur) const;

 protected:
  const TypeAdresse* AdresseDe(uint32_t AProfesseur) const override;

 private:
  TXiRessource& FRessources;
  TXiAuthentifiant& FAuthentifiants;
  TXiAutorisationProfesseur& FAutorisations;
  TRequetesProfesseurs& FRequetesProfesseurs;
};

class TRequetesVisuEleve : public TRequetesVisuIndividu {
  KS_CLASSE_DECLAREE(TRequetesVisuEleve, TRequetesVisuIndividu)
 public:
  TRequetesVisuEleve(const TTablesVisuIndividu& ATables, TXiEleve& AEleves, TXiModaliteAdmission& AModalites,
                     TXiRelationRessourceEleve& ARelations, TXiAuthentifiant& AAuthentifiants,
                     TRequetesEleves& ARequetesEleves)
      : TRequetesVisuIndividu(ATables),
        FEleves(AEleves),
        FModalites(AModalites),
        FRelations(ARelations),
        FAuthentifiants(AAuthentifiants),
        FRequetesEleves(ARequetesEleves) {}

  // Civility, Nom (also when every number asked is empty), " ", Prenom (or
  // its initials), " - " NumeroNational, " - " Identifiant; Nom when empty
  // unless PAI_SansValeurParDefaut.
  QString Libelle(uint32_t AEleve, const TypeParametresAffichage& AOptions) const;
  // The students' sort rows sorted with TComparerArticlePourTri(AChamp).
  TCardinalDynArray TrierEleves(std::span<const uint32_t> AEleves, TypeParamChampTri AChamp) const;
  // Cleared, then for an existing student: CR_Etudiants, Numero, Nom, Prenom,
  // NumeroNational, Identifiant.
  void RemplirArticlePourTri(uint32_t AEleve, TypeArticlePourTri& AArticle) const;
  QString FormaterNom(const TypeEleve& AEleve, TypeModeNomEtPrenom AMode) const;
  QString GetCivilite(uint32_t AEleve) override;
  QString GetNomFormate(uint32_t AEleve, TypeModeNomEtPrenom AMode) override;
  QString GetIdentifiant(uint32_t AEleve) const;
  QString GetNumeroNational(uint32_t AEleve) const;
  // The birth date as a short date of the user's locale; empty when not above 0.
  QString LibelleDateNaissance(uint32_t AEleve) const;
  // The same with every "/" replaced by ASeparateur.
  QString LibelleDateNaissanceSeparateur(uint32_t AEleve, const QString& ASeparateur) const;
  QString LibelleLieuNaissance(uint32_t AEleve) const;
  QString LibelleNationalite(uint32_t AEleve) const;
  QString LibelleModaliteAdmission(uint32_t AEleve) const;
  // The latest entry date of the student's links to the resource: empty
  // without link, "Début d'année" when it is 0, else a short date.
  QString LibelleDateEntree(uint32_t AEleve, uint32_t ARessource) const;
  // The latest leaving date of those links as a short date; empty when 0.
  QString LibelleDateSortie(uint32_t AEleve, uint32_t ARessource) const;
  QString GetIdentifiantCAS(uint32_t AEleve) const;
  QString GetLogin(uint32_t AEleve) const;

 protected:
  const TypeAdresse* AdresseDe(uint32_t AEleve) const override;

 private:
  TXiEleve& FEleves;
  TXiModaliteAdmission& FModalites;
  TXiRelationRessourceEleve& FRelations;
  TXiAuthentifiant& FAuthentifiants;
  TRequetesEleves& FRequetesEleves;
};

class TRequetesVisuResponsable : public TRequetesVisuIndividu {
  KS_CLASSE_DECLAREE(TRequetesVisuResponsable, TRequetesVisuIndividu)
 public:
  TRequetesVisuResponsable(const TTablesVisuIndividu& ATables, TXiResponsable& AResponsables,
                           TXiAuthentifiant& AAuthentifiants, TRequetesResponsable& ARequetesResponsable)
      : TRequetesVisuIndividu(ATables),
        FResponsables(AResponsables),
        FAuthentifiants(AAuthentifiants),
        FRequetesResponsable(ARequetesResponsable) {}

  QString FormaterNom(const TypeResponsable& AResponsable, TypeModeNomEtPrenom AMode) const;
  QString GetCivilite(uint32_t AResponsable) override;
  QString GetNomFormate(uint32_t AResponsable, TypeModeNomEtPrenom AMode) override;
  QString GetIdentifiantCAS(uint32_t AResponsable) const;
  QString GetLogin(uint32_t AResponsable) const;

 protected:
  const TypeAdresse* AdresseDe(uint32_t AResponsable) const override;

 private:
  TXiResponsable& FResponsables;
  TXiAuthentifiant& FAuthentifiants;
  TRequetesResponsable& FRequetesResponsable;
};

// A company shows its contact's civility and name, and its own address.
class TRequetesVisuEntreprise : public TRequetesVisuIndividu {
  KS_CLASSE_DECLAREE(TRequetesVisuEntreprise, TRequetesVisuIndividu)
 public:
  TRequetesVisuEntreprise(const TTablesVisuIndividu& ATables, TXiEntreprise& AEntreprises)
      : TRequetesVisuIndividu(ATables), FEntreprises(AEntreprises) {}

  QString FormaterNom(const TypeEntreprise& AEntreprise, TypeModeNomEtPrenom AMode) const;
  QString GetCivilite(uint32_t AEntreprise) override;
  QString GetNomFormate(uint32_t AEntreprise, TypeModeNomEtPrenom AMode) override;

 protected:
  const TypeAdresse* AdresseDe(uint32_t AEntreprise) const override;

 private:
  TXiEntreprise& FEntreprises;
};

// An internship master shows its own civility and name, and the address of
// its company (none when it has no company or the company does not exist).
class TRequetesVisuMaitreDeStage : public TRequetesVisuIndividu {
  KS_CLASSE_DECLAREE(TRequetesVisuMaitreDeStage, TRequetesVisuIndividu)
 public:
  TRequetesVisuMaitreDeStage(const TTablesVisuIndividu& ATables, TXiMaitreDeStage& AMaitres,
                             TXiEntreprise& AEntreprises)
      : TRequetesVisuIndividu(ATables), FMaitres(AMaitres), FEntreprises(AEntreprises) {}

  QString FormaterNom(const TypeMaitreDeStage& AMaitre, TypeModeNomEtPrenom AMode) const;
  QString GetCivilite(uint32_t AMaitre) override;
  QString GetNomFormate(uint32_t AMaitre, TypeModeNomEtPrenom AMode) override { return NomMaitreDeStage(AMaitre, AMode); }
  // The master's name in the name mode AMode (modes 0 to 17, see the
  // header; 20 and any other value empty); empty when the master does not exist.
  QString NomMaitreDeStage(uint32_t AMaitre, TypeModeNomEtPrenom AMode) const;
  // The Nom of the civility, the Libelle of the place, the Nom of the
  // country; empty for 0 or a missing row.
  QString NomCivilite(uint32_t ANumero) const { return LibelleCivilite(ANumero); }
  QString LibelleLieu(uint32_t ANumero) const { return LibelleVille(ANumero); }
  QString NomPays(uint32_t ANumero) const { return LibellePays(ANumero); }

 protected:
  const TypeAdresse* AdresseDe(uint32_t AMaitre) const override;

 private:
  TXiMaitreDeStage& FMaitres;
  TXiEntreprise& FEntreprises;
};

// A staff member standing for a user of the server's users base (its
// NoTableExterne names a user copy) shows that user's civility and name,
// read through the users base; empty when the copy or the user cannot be
// read. Staff members have no address.
class TRequetesVisuPersonnel : public TRequetesVisuIndividu {
  KS_CLASSE_DECLAREE(TRequetesVisuPersonnel, TRequetesVisuIndividu)
 public:
  // AGestion: the base's connected-user holder (nil: no users base).
  TRequetesVisuPersonnel(const TTablesVisuIndividu& ATables, TXiPersonnel& APersonnels,
                         TXiCopieUtilisateur& ACopies, TXiAuthentifiant& AAuthentifiants,
                         TRequetesPersonnel& ARequetesPersonnel, IGestionUtilisateurConnecte* AGestion)
      : TRequetesVisuIndividu(ATables),
        FPersonnels(APersonnels),
        FCopies(ACopies),
        FAuthentifiants(AAuthentifiants),
        FRequetesPersonnel(ARequetesPersonnel),
        FGestion(AGestion) {}

  QString FormaterNom(const TypePersonnel& APersonnel, TypeModeNomEtPrenom AMode) const;
  // The name mode over a users-base user's civility, name and first name.
  static QString FormaterNomUtilisateur(const QString& ACivilite, const QString& ANom, const QString& APrenom,
                                        TypeModeNomEtPrenom AMode);
  QString GetCivilite(uint32_t APersonnel) override;
  QString GetNomFormate(uint32_t APersonnel, TypeModeNomEtPrenom AMode) override;
  QString GetIdentifiantCAS(uint32_t APersonnel) const;
  QString GetLogin(uint32_t APersonnel) const;

 protected:
  const TypeAdresse* AdresseDe(uint32_t APersonnel) const override;

 private:
  // The users-base user a linked staff member stands for; false when it is
  // not linked. AUtilisateur is 0 when the copy cannot be read.
  bool UtilisateurLie(const TypePersonnel& APersonnel, uint32_t& AUtilisateur) const;

  TXiPersonnel& FPersonnels;
  TXiCopieUtilisateur& FCopies;
  TXiAuthentifiant& FAuthentifiants;
  TRequetesPersonnel& FRequetesPersonnel;
  IGestionUtilisateurConnecte* FGestion;
};

}  // namespace ks
