// SMS templates (a short text) and mail templates (a subject and a text),
// sorted by category and by the products whose users may use them. The
// predefined SMS templates are marked protected by whoever makes the initial
// rows (not stored): they can be neither modified nor deleted.
//
// Threads: the main thread. Ownership: the base owns the tables.
#pragma once

#include "database/xi/ListesValeurs.h"
#include "model/tables/SchemaTable.h"
#include "model/tables/TypesMessages.h"

namespace ks {

// --- SMS templates --------------------------------------------------------------------

struct TypeSMSType {
  uint32_t Ident = 0;
  int32_t _OrigineCreation = 0;    // TypeOrigineCreationSMSType
  int32_t _GenreDestinataire = 0;  // TypeGenreIndividu
  int32_t _Categorie = 0;          // TypeCategorieMessage
  QString Libelle{};
  QString Texte{};
  Boolean ProposeParDefaut{};
  TypeProduitsMessage ProduitsUtilisateurs{};
  uint32_t _OptionsVisibilite = 0;  // TypeOptionsVisibiliteMessage in the low byte
};
KS_TYPE_RECORD_DECLAREE(TypeSMSType)

KS_TABLE_EXTERNE(TypeSMSType)
class TXiSMSTypeCP_Base : public TXiSchema<TypeSMSType> {
  KS_TABLE_SCHEMA(TXiSMSTypeCP_Base, TypeSMSType)
  // The templates of origin AOrigine (an ordinal of TypeOrigineCreationSMSType).
  TCardinalDynArray IdentsParOrigineCreation(int32_t AOrigine) { return TrouverNumeros(Index(5), AOrigine); }
};

class TXiSMSTypeCP : public TXiSMSTypeCP_Base {
  KS_TABLE(TXiSMSTypeCP, TXiSMSTypeCP_Base)
  // Marks ANumero protected; true when it was not yet.
  bool AjouterSMSTypeProtege(uint32_t ANumero) { return FSMSTypesProteges.Add(ANumero); }
  // Any template but a protected one.
  bool ArticleModifiable(uint32_t ANumero) override { return !FSMSTypesProteges.Contains(ANumero); }
  bool ArticleSupprimable(uint32_t ANumero) override { return !FSMSTypesProteges.Contains(ANumero); }
  // Empties the table and forgets the protected templates.
  void Vider() override;

 private:
  TypeEnsembleCardinal FSMSTypesProteges;
};

class TXiSMSType : public TXiSMSTypeCP {
  KS_TABLE(TXiSMSType, TXiSMSTypeCP)
};

// --- mail templates -------------------------------------------------------------------

struct TypeMailType {
  uint32_t Ident = 0;
  int32_t _OrigineCreation = 0;  // TypeOrigineCreationMailType
  int32_t _Categorie = 0;        // TypeCategorieModeleMail
  QString Libelle{};
  QString Objet{};
  QString Texte{};
  TypeProduitsMessage ProduitsUtilisateurs{};
  uint32_t _OptionsVisibilite = 0;  // TypeOptionsVisibiliteMessage in the low byte
};
KS_TYPE_RECORD_DECLAREE(TypeMailType)

KS_TABLE_EXTERNE(TypeMailType)
class TXiMailTypeCP_Base : public TXiSchema<TypeMailType> {
  KS_TABLE_SCHEMA(TXiMailTypeCP_Base, TypeMailType)
  // The template of that category and name; 0 when none.
  uint32_t NumeroParCategorieLibelle(int32_t ACategorie, const QString& ALibelle) {
    return TrouverPremier(Index(0), ACategorie, ALibelle);
  }
};

class TXiMailTypeCP : public TXiMailTypeCP_Base {
  KS_TABLE(TXiMailTypeCP, TXiMailTypeCP_Base)
};

class TXiMailType : public TXiMailTypeCP {
  KS_TABLE(TXiMailType, TXiMailTypeCP)
};

}  // namespace ks
