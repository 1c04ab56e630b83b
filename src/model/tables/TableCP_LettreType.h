// Letter templates: a word-processing document stored in an external file
// (kind 2), with its letterhead and an optional follow-up template, sorted by
// category, recipient kind and the products whose users may use it. The
// predefined templates are marked protected by whoever makes the initial rows
// (not stored): they cannot be deleted. Enumerations are kept in Integer
// fields (TypesMessages.h).
//
// The name of a new template's file comes from a client: it must be a bare
// file name (CheminRelatifDuFichier), so that the stored path stays under the
// kind's folder.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "database/xi/ListesValeurs.h"
#include "model/tables/SchemaTable.h"
#include "model/tables/TypesMessages.h"

namespace ks {

inline constexpr uint32_t cGenreFichierExterneLettreType = 2;
inline constexpr uint32_t cGenreFichierExterneModelesOriginaux = 11;

struct TypeLettreType {
  uint32_t Ident = 0;
  int32_t _OrigineCreation = 0;  // TypeOrigineCreationLettreType
  QString Libelle{};
  int32_t _Categorie = 0;                 // TypeCategorieMessage
  uint32_t IdentLettreTypeSuivante = 0;   // ident of the follow-up template, 0 for none
  uint32_t DelaiLettreTypeSuivante = 0;   // delay before the follow-up is due
  uint32_t NumeroFichierExterne = 0;      // the template document (required)
  TDateTime DateCreation = 0;
  int32_t _GenreDestinataire = 0;  // TypeGenreIndividu
  int32_t _GenreCible = 0;         // TypeGenreIndividu of the person the letter is about
  Boolean ProposeeParDefaut{};
  TypeProduitsMessage ProduitsUtilisateurs{};
  uint32_t _OptionsVisibilite = 0;  // TypeOptionsVisibiliteMessage in the low byte
  Boolean FichierPresent{};
  Boolean EstExtrait{};
  uint32_t NumeroEntete = 0;  // letterhead, 0 for none
};
KS_TYPE_RECORD_DECLAREE(TypeLettreType)

KS_TABLE_EXTERNE(TypeLettreType)
class TXiLettreTypeCP_Base : public TXiSchema<TypeLettreType> {
  KS_TABLE_SCHEMA(TXiLettreTypeCP_Base, TypeLettreType)
  // The templates of origin AOrigine (an ordinal of TypeOrigineCreationLettreType).
  TCardinalDynArray IdentsParOrigineCreation(int32_t AOrigine) { return TrouverNumeros(Index(6), AOrigine); }
  // The templates that use the letterhead ANumeroEntete.
  TCardinalDynArray IdentsParEntete(uint32_t ANumeroEntete) { return TrouverNumeros(Index(7), ANumeroEntete); }
};

class TXiLettreTypeCP : public TXiLettreTypeCP_Base {
  KS_TABLE(TXiLettreTypeCP, TXiLettreTypeCP_Base)
  // Marks ANumero protected; true when it was not yet.
  bool AjouterLettreTypeProtegee(uint32_t ANumero) { return FLettresTypesProtegees.Add(ANumero); }
  const TypeEnsembleCardinal& LettresTypesProtegees() const { return FLettresTypesProtegees; }
  // Any template but a protected one.
  bool ArticleSupprimable(uint32_t ANumero) override { return !FLettresTypesProtegees.Contains(ANumero); }
  // Empties the table and forgets the protected templates.
  void Vider() override;

  // The relative path the external file of a new template gets: ANom, which
  // must be a bare file name (ENomFichierRefuse otherwise).
  static QString CheminRelatifDuFichier(const QString& ANom);
  // The templates whose follow-up is the template of ident AIdent (every row walked).
  TCardinalDynArray IdentsParLettreTypeSuivante(uint32_t AIdent);

 private:
  TypeEnsembleCardinal FLettresTypesProtegees;
};

class TXiLettreType : public TXiLettreTypeCP {
  KS_TABLE(TXiLettreType, TXiLettreTypeCP)
  using TXiLettreTypeCP::IdentsParOrigineCreation;
  TCardinalDynArray IdentsParOrigineCreation(TypeOrigineCreationLettreType AOrigine) {
    return IdentsParOrigineCreation(OrigineCreationLettreTypeEnEntier(AOrigine));
  }
  // The root folder of the letter templates' files, and of those shipped with
  // the program; empty while the external files have no configuration.
  QString RepertoireLettresTypes();
  QString RepertoireLettresTypesOriginales();
};

}  // namespace ks
