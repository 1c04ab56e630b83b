// The stored letter templates ("LETTRETYPE") and sent letters
// ("LETTREENVOYEE"), in files from 7.0.0.0, in two layers: the descriptors
// every product of the maker shares (TNetLettreTypeCP, TNetLettreEnvoyeeCP:
// the stored record and its conversions) and the planning's (TNetLettreType,
// TNetLettreEnvoyee: the SQL export and, for sent letters, the people).
// Also here: the people a sent letter or SMS names, found by their kind.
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

#include "model/stockage/NetXiKS.h"
#include "model/tables/TableCP_LettreEnvoyee.h"
#include "model/tables/TableCP_LettreType.h"

namespace ks {

enum class TypeRegleReference : uint8_t;

// --- people by their kind --------------------------------------------------------------

// The table of the people of kind AGenre (an ordinal of TypeGenreIndividu)
// in ADescripteur's base; nil for another value or without a base.
TXiClientServeur_* TableDuGenreIndividuKS(const TNetXiKS& ADescripteur, int32_t AGenre);
// A person's reference read (ALecture: Ident to number) or written under
// ARegle in the table of its kind; 0 and no error for a kind that names no table.
uint32_t PersonneParGenreKS(const TNetXiKS& ADescripteur, int32_t AGenre, uint32_t AValeur, TypeRegleReference ARegle,
                            bool ALecture, Ptr<IResultat>& AErreur);
// The SQL text of a sending product: "ZOL", "VELMARA", "KALOSTRENNIUM"; empty for another.
QString LibelleProduitEnvoyeurKS(TypeProduitMessage AProduit);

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
KS_TYPE_RECORD(TypeNetLettreTypeCP, Ident, _OrigineCreation, Libelle, _Categorie, IdentLettreTypeSuivante,
               DelaiLettreTypeSuivante, IdentFichierExterne, DateCreation, _GenreDestinataire, _GenreCible,
               ProposeeParDefaut, ProduitsUtilisateurs, _OptionsVisibilite, FichierPresent, IdentEntete)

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
KS_TYPE_RECORD(TypeNetLettreTypeAvant10_0_0, Ident, _OrigineCreation, Libelle, _Categorie, IdentLettreTypeSuivante,
               DelaiLettreTypeSuivante, IdentFichierExterne, DateCreation, _GenreDestinataire, _GenreCible,
               ProposeeParDefaut, ProduitsUtilisateurs, _OptionsVisibilite, FichierPresent)

using TNetXiKSTypeLettreType = TNetXiKSType<TypeLettreType, TypeNetLettreTypeCP>;
using TNetXiKSTypeAncienLettreType = TNetXiKSTypeAncien<TypeLettreType, TypeNetLettreTypeAvant10_0_0>;

class TNetLettreTypeCP : public TNetXiKSTypeLettreType {
  KS_CLASSE(TNetLettreTypeCP, TNetXiKSTypeLettreType)
 public:
  using TNetXiKSTypeLettreType::TNetXiKSTypeLettreType;
  void ConvertirLecture(const TypeNetLettreTypeCP& AEnregistrement, TypeLettreType& ARecord,
                        Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeLettreType& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetLettreTypeCP& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

class TNetLettreType : public TNetLettreTypeCP, public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetLettreType, TNetLettreTypeCP)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetLettreTypeCP::TNetLettreTypeCP;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure,
                              const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
};

class TNetLettreTypeAvant10_0_0 : public TNetXiKSTypeAncienLettreType {
  KS_CLASSE(TNetLettreTypeAvant10_0_0, TNetXiKSTypeAncienLettreType)
 public:
  using TNetXiKSTypeAncienLettreType::TNetXiKSTypeAncienLettreType;
  void ConvertirLecture(const TypeNetLettreTypeAvant10_0_0& AEnregistrement, TypeLettreType& ARecord,
                        Ptr<IResultat>& AErreur) override;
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
KS_TYPE_RECORD(TypeNetLettreEnvoyeeCP, Ident, _GenreDestinataire, NomDestinataire, IdentDestinataire, _GenreCible,
               NomCible, NomClasseCible, IdentCible, _Categorie, DateEnvoi, IdentFichierExterne, LibelleLettreType,
               IdentLettreType, ProduitEnvoyeur, IdentEntete, Media)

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
KS_TYPE_RECORD(TypeNetLettreEnvoyeeAvant10_0_0, Ident, _GenreDestinataire, NomDestinataire, IdentDestinataire,
               _GenreCible, NomCible, NomClasseCible, IdentCible, _Categorie, DateEnvoi, IdentFichierExterne,
               LibelleLettreType, IdentLettreType, ProduitEnvoyeur)

using TNetXiKSTypeLettreEnvoyee = TNetXiKSType<TypeLettreEnvoyee, TypeNetLettreEnvoyeeCP>;
using TNetXiKSTypeAncienLettreEnvoyee = TNetXiKSTypeAncien<TypeLettreEnvoyee, TypeNetLettreEnvoyeeAvant10_0_0>;

// The common layer knows no people: the recipient and the target are left
// as none both ways.
class TNetLettreEnvoyeeCP : public TNetXiKSTypeLettreEnvoyee {
  KS_CLASSE(TNetLettreEnvoyeeCP, TNetXiKSTypeLettreEnvoyee)
 public:
  using TNetXiKSTypeLettreEnvoyee::TNetXiKSTypeLettreEnvoyee;
  void ConvertirLecture(const TypeNetLettreEnvoyeeCP& AEnregistrement, TypeLettreEnvoyee& ARecord,
                        Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeLettreEnvoyee& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetLettreEnvoyeeCP& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

class TNetLettreEnvoyee : public TNetLettreEnvoyeeCP, public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetLettreEnvoyee, TNetLettreEnvoyeeCP)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetLettreEnvoyeeCP::TNetLettreEnvoyeeCP;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure,
                              const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  // The common conversions, then the recipient and the target by their kinds.
  void ConvertirLecture(const TypeNetLettreEnvoyeeCP& AEnregistrement, TypeLettreEnvoyee& ARecord,
                        Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeLettreEnvoyee& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetLettreEnvoyeeCP& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

class TNetLettreEnvoyeeAvant10_0_0 : public TNetXiKSTypeAncienLettreEnvoyee {
  KS_CLASSE(TNetLettreEnvoyeeAvant10_0_0, TNetXiKSTypeAncienLettreEnvoyee)
 public:
  using TNetXiKSTypeAncienLettreEnvoyee::TNetXiKSTypeAncienLettreEnvoyee;
  void ConvertirLecture(const TypeNetLettreEnvoyeeAvant10_0_0& AEnregistrement, TypeLettreEnvoyee& ARecord,
                        Ptr<IResultat>& AErreur) override;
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
  KS_CLASSE(TGestionnaireArticlesInitiauxLettreType, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  // The predefined templates (see the header); ALecture: the base is being read.
  void CreerArticlesInitiaux(bool ALecture) override;
};

class TInstanciateursLettreType {
 public:
  TInstanciateursLettreType() = delete;
  static TNetXi* LettreType(TNetBase* ANetBase);
  static TNetXi* LettreEnvoyee(TNetBase* ANetBase);
};

}  // namespace ks
