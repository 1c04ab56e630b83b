// The stored letter templates ("LETTRETYPE") and sent letters
// ("LETTREENVOYEE"), in files from 7.0.0.0, each declared by its column
// table (ColonnesStockees.h); the people a sent letter or SMS names are
// found by their kind (Individu rows).
//
//  - LETTRETYPE: the template's file is required, its letterhead optional;
//    the follow-up template is its Ident, copied both ways. Every row reads
//    as extracted (EstExtrait, not stored). Below 10.0.0 the record had no
//    letterhead (read as none), the visibility an Integer of the same bytes.
//  - LETTREENVOYEE: the file is required, the template and letterhead
//    optional; the recipient and the target are found in the table of their
//    kind (teachers: resources, students, guardians, staff, companies,
//    internship masters), optional, a kind outside these naming none. Below
//    10.0.0 the record ended with the sending product: the recipient and
//    target are found only for teachers, students and guardians, required;
//    no letterhead; the medium a letter.
//  - SQL: enumerations export their texts (TypesMessages.h), Booleans
//    "oui"/"non", the sending product "ZOL", "VELMARA" or "KALOSTRENNIUM",
//    the media their texts joined by " et ".
//  - Predefined templates (every run of the managers): the eleven letters of
//    cLettresTypesPredefinies, each found by its label (the origin's text)
//    and recipient kind. In a base of kind 0 that is not being read, its
//    file is taken from the letter templates' folder, else from the folder
//    of the program's originals: a missing template is created through the
//    letter templates' service, dated by the clock; an existing one whose
//    file is missing on disk gets the file again. Every template found or
//    created joins the table's predefined (protected) templates. A file not
//    found, a refusal or an exception leaves that template as it was.
//
// Threads: the main thread.
#pragma once

#include <array>

#include "model/stockage/InstanciateursTablesKS.h"
#include "model/stockage/NetXiKS.h"
#include "model/tables/TableCP_LettreEnvoyee.h"
#include "model/tables/TableCP_LettreType.h"

namespace ks {

// --- texts of the SQL export ----------------------------------------------------------

// The SQL text of a sending product: "ZOL", "VELMARA", "KALOSTRENNIUM"; empty for another.
QString LibelleProduitEnvoyeurKS(TypeProduitMessage AProduit);
// The SQL text of a template's visibility options (TypeOptionsVisibiliteMessage in the low byte).
QString LibelleVisibiliteMessageKS(uint32_t AOptions);

// --- letter templates ------------------------------------------------------------------

struct TypeNetLettreTypeCP {
  uint32_t Ident = 0;
  int32_t _OrigineCreation = 0;
  QString Libelle;
  int32_t _Categorie = 0;
  uint32_t IdentLettreTypeSuivante = 0;
  uint32_t DelaiLettreTypeSuivante = 0;
  uint32_t IdentFichierExterne = 0;
  TDateTime DateCreation = 0;
  int32_t _GenreDestinataire = 0;
  int32_t _GenreCible = 0;
  Boolean ProposeeParDefaut;
  TypeProduitsMessage ProduitsUtilisateurs{};
  uint32_t _OptionsVisibilite = 0;
  Boolean FichierPresent;
  uint32_t IdentEntete = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetLettreTypeCP)

struct TypeNetLettreTypeAvant10_0_0 {
  uint32_t Ident = 0;
  int32_t _OrigineCreation = 0;
  QString Libelle;
  int32_t _Categorie = 0;
  uint32_t IdentLettreTypeSuivante = 0;
  uint32_t DelaiLettreTypeSuivante = 0;
  uint32_t IdentFichierExterne = 0;
  TDateTime DateCreation = 0;
  int32_t _GenreDestinataire = 0;
  int32_t _GenreCible = 0;
  Boolean ProposeeParDefaut;
  TypeProduitsMessage ProduitsUtilisateurs{};
  int32_t _OptionsVisibilite = 0;
  Boolean FichierPresent;
};
KS_TYPE_RECORD_DECLAREE(TypeNetLettreTypeAvant10_0_0)

// Its column table: NetTableKS_LettreType.cpp.
class TNetLettreType : public TNetXiKSColonnes<TNetLettreType, TypeLettreType, TypeNetLettreTypeCP> {
  KS_NET_COLONNES(TNetLettreType, TypeLettreType, TypeNetLettreTypeCP)
};

// No letterhead; the visibility an Integer of the same bytes.
class TNetLettreTypeAvant10_0_0
    : public TNetXiKSAncien<TNetLettreTypeAvant10_0_0, TNetLettreType, TypeNetLettreTypeAvant10_0_0> {
  KS_NET_ANCIEN(TNetLettreTypeAvant10_0_0, TNetLettreType, TypeNetLettreTypeAvant10_0_0)
  static QStringList ChampsDifferents() { return {QStringLiteral("_OptionsVisibilite")}; }
  static QStringList ChampsCompletes() { return ChampsDifferents(); }
  void Completer(const TypeNetLettreTypeAvant10_0_0& AAncien, TypeNetLettreTypeCP& ACourant, Ptr<IResultat>& AErreur);
  void ApresLectureArticle(const TypeNetLettreTypeAvant10_0_0& AAncien, const TypeNetLettreTypeCP& ACourant,
                           TypeLettreType& ARecord, Ptr<IResultat>& AErreur);
};

// --- sent letters ----------------------------------------------------------------------

struct TypeNetLettreEnvoyeeCP {
  uint32_t Ident = 0;
  int32_t _GenreDestinataire = 0;
  QString NomDestinataire;
  uint32_t IdentDestinataire = 0;
  int32_t _GenreCible = 0;
  QString NomCible;
  QString NomClasseCible;
  uint32_t IdentCible = 0;
  int32_t _Categorie = 0;
  TDateTime DateEnvoi = 0;
  uint32_t IdentFichierExterne = 0;
  QString LibelleLettreType;
  uint32_t IdentLettreType = 0;
  TypeProduitMessage ProduitEnvoyeur = TypeProduitMessage::PQS_NONASSIGNE;
  uint32_t IdentEntete = 0;
  TypeMediaLettreEnvoyee Media{};
};
KS_TYPE_RECORD_DECLAREE(TypeNetLettreEnvoyeeCP)

struct TypeNetLettreEnvoyeeAvant10_0_0 {
  uint32_t Ident = 0;
  int32_t _GenreDestinataire = 0;
  QString NomDestinataire;
  uint32_t IdentDestinataire = 0;
  int32_t _GenreCible = 0;
  QString NomCible;
  QString NomClasseCible;
  uint32_t IdentCible = 0;
  int32_t _Categorie = 0;
  TDateTime DateEnvoi = 0;
  uint32_t IdentFichierExterne = 0;
  QString LibelleLettreType;
  uint32_t IdentLettreType = 0;
  TypeProduitMessage ProduitEnvoyeur = TypeProduitMessage::PQS_NONASSIGNE;
};
KS_TYPE_RECORD_DECLAREE(TypeNetLettreEnvoyeeAvant10_0_0)

// Its column table: NetTableKS_LettreType.cpp.
class TNetLettreEnvoyee : public TNetXiKSColonnes<TNetLettreEnvoyee, TypeLettreEnvoyee, TypeNetLettreEnvoyeeCP> {
  KS_NET_COLONNES(TNetLettreEnvoyee, TypeLettreEnvoyee, TypeNetLettreEnvoyeeCP)
};

// Only teachers, students and guardians named, as required references; no
// letterhead; the medium a letter.
class TNetLettreEnvoyeeAvant10_0_0
    : public TNetXiKSAncien<TNetLettreEnvoyeeAvant10_0_0, TNetLettreEnvoyee, TypeNetLettreEnvoyeeAvant10_0_0> {
  KS_NET_ANCIEN(TNetLettreEnvoyeeAvant10_0_0, TNetLettreEnvoyee, TypeNetLettreEnvoyeeAvant10_0_0)
  static QStringList ChampsDifferents() {
    return {QStringLiteral("IdentDestinataire"), QStringLiteral("IdentCible")};
  }
  void ApresLectureArticle(const TypeNetLettreEnvoyeeAvant10_0_0& AAncien, const TypeNetLettreEnvoyeeCP& ACourant,
                           TypeLettreEnvoyee& ARecord, Ptr<IResultat>& AErreur);
};

// --- predefined letter templates -------------------------------------------------------

struct TLettreTypePredefinie {
  const char* Fichier;  // the file's bare name
  TypeOrigineCreationLettreType Origine;
  TypeCategorieMessage Categorie;
  TypeGenreIndividu Destinataire;
  TypeGenreIndividu Cible;
  bool VisibleEtudiants;
};
extern const std::array<TLettreTypePredefinie, 11> cLettresTypesPredefinies;

class TGestionnaireArticlesInitiauxLettreType : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxLettreType, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  // The predefined templates (see the header); ALecture: the base is being read.
  void CreerArticlesInitiaux(bool ALecture) override;
};

}  // namespace ks
