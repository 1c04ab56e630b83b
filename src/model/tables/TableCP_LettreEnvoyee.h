// The journal of the messages the planning sent: one row per letter (a copy
// of the document sent in an external file of kind 3) and one per SMS (its
// gateway identifier, status and cost). Each row keeps the template, the
// recipient and the person the message is about by kind and number, and
// copies their names, so that the journal stays readable when they are gone.
//
// Kinds are kept in Integer fields: a value that names no kind of
// TypeGenreIndividu designates no table (its number is then not checked) and
// is answered as nothing, never cast. The product's letter table declares the
// recipient and the target as references by kind; the SMS table does not.
//
// Threads: the main thread. Ownership: the base owns the tables.
#pragma once

#include <optional>

#include "model/tables/SchemaTable.h"
#include "model/tables/TypesMessages.h"

namespace ks {

inline constexpr uint32_t cGenreFichierExterneLettreEnvoyee = 3;

// --- sent letters ---------------------------------------------------------------------

struct TypeLettreEnvoyee {
  uint32_t Ident = 0;
  int32_t _GenreDestinataire = 0;  // TypeGenreIndividu
  QString NomDestinataire{};
  uint32_t NumeroDestinataire = 0;  // in the table of its kind, 0 for none
  int32_t _GenreCible = 0;          // TypeGenreIndividu
  QString NomCible{};
  QString NomClasseCible{};
  uint32_t NumeroCible = 0;  // in the table of its kind, 0 for none
  int32_t _Categorie = 0;    // TypeCategorieMessage
  TDateTime DateEnvoi = 0;
  uint32_t NumeroFichierExterne = 0;  // the document sent, 0 for none
  QString LibelleLettreType{};
  uint32_t NumeroLettreType = 0;
  TypeProduitMessage ProduitEnvoyeur = TypeProduitMessage::PQS_NONASSIGNE;
  uint32_t NumeroEntete = 0;
  TypeMediaLettreEnvoyee Media{};
};
KS_TYPE_RECORD_DECLAREE(TypeLettreEnvoyee)

KS_TABLE_EXTERNE(TypeLettreEnvoyee)
class TXiLettreEnvoyeeCP_Base : public TXiSchema<TypeLettreEnvoyee> {
  KS_TABLE_SCHEMA(TXiLettreEnvoyeeCP_Base, TypeLettreEnvoyee)
  // The letters sent from the template ANumeroLettreType.
  TCardinalDynArray IdentsParLettreType(uint32_t ANumeroLettreType) { return TrouverNumeros(Index(0), ANumeroLettreType); }
  // The letters sent to that person of kind AGenre (an ordinal of TypeGenreIndividu).
  TCardinalDynArray IdentsParDestinataire(uint32_t ANumero, int32_t AGenre) {
    return TrouverNumeros(Index(4), ANumero, AGenre);
  }
  // The letters about that person of kind AGenre.
  TCardinalDynArray IdentsParCible(uint32_t ANumero, int32_t AGenre) { return TrouverNumeros(Index(5), ANumero, AGenre); }
  // The relative path the external file of a new sent letter gets: ANom,
  // which must be a bare file name (ENomFichierRefuse otherwise).
  static QString CheminRelatifDuFichier(const QString& ANom);
};

class TXiLettreEnvoyeeCP : public TXiLettreEnvoyeeCP_Base {
  KS_TABLE(TXiLettreEnvoyeeCP, TXiLettreEnvoyeeCP_Base)
};

class TXiLettreEnvoyee : public TXiLettreEnvoyeeCP {
  KS_TABLE(TXiLettreEnvoyee, TXiLettreEnvoyeeCP)
  // The references of the common layer, then the recipient and the target by kind.
  void DeclarerReferencements() override;
  using TXiLettreEnvoyeeCP::IdentsParCible;
  using TXiLettreEnvoyeeCP::IdentsParDestinataire;
  TCardinalDynArray IdentsParDestinataire(uint32_t ANumero, TypeGenreIndividu AGenre) {
    return IdentsParDestinataire(ANumero, GenreIndividuEnEntier(AGenre));
  }
  TCardinalDynArray IdentsParCible(uint32_t ANumero, TypeGenreIndividu AGenre) {
    return IdentsParCible(ANumero, GenreIndividuEnEntier(AGenre));
  }
  // The kinds a row holds; nothing for a value that names no kind.
  static std::optional<TypeGenreIndividu> GenreDestinataire(const TypeLettreEnvoyee& ALettre) {
    return EntierEnGenreIndividu(ALettre._GenreDestinataire);
  }
  static std::optional<TypeGenreIndividu> GenreCible(const TypeLettreEnvoyee& ALettre) {
    return EntierEnGenreIndividu(ALettre._GenreCible);
  }

 protected:
  // A reference by kind of TypeGenreIndividu, by article number.
  void DeclarerReferencementGenreIndividu(const QString& AChampNumero, const QString& AChampGenre, bool ANulAutorise) {
    DeclarerReferencementParGenre(TypeInfo<TypeGenreIndividu>(), false, ANulAutorise, AChampGenre, AChampNumero);
  }
};

// --- sent SMS -------------------------------------------------------------------------

struct TypeSMSEnvoye {
  uint32_t Ident = 0;
  QString VMSMID{};  // identifier given by the SMS gateway, unique
  TDateTime DateEnvoi = 0;
  int32_t _GenreCible = 0;  // TypeGenreIndividu
  QString NomCible{};
  QString NomClasseCible{};
  uint32_t NumeroCible = 0;
  int32_t _GenreDestinataire = 0;  // TypeGenreIndividu
  QString NomDestinataire{};
  QString TelDestinataire{};
  uint32_t NumeroDestinataire = 0;
  QString LibelleSMSType{};
  uint32_t NumeroSMSType = 0;
  QString Texte{};
  int32_t CodeStatut = 0;
  QString Erreur{};
  double Cout = 0;
  TypeProduitMessage ProduitEnvoyeur = TypeProduitMessage::PQS_NONASSIGNE;
  Boolean EstExtrait{};
};
KS_TYPE_RECORD_DECLAREE(TypeSMSEnvoye)

KS_TABLE_EXTERNE(TypeSMSEnvoye)
class TXiSMSEnvoyeCP_Base : public TXiSchema<TypeSMSEnvoye> {
  KS_TABLE_SCHEMA(TXiSMSEnvoyeCP_Base, TypeSMSEnvoye)
  // The SMS sent from the template ANumeroSMSType.
  TCardinalDynArray IdentsParSMSType(uint32_t ANumeroSMSType) { return TrouverNumeros(Index(8), ANumeroSMSType); }
  TCardinalDynArray IdentsParDestinataire(uint32_t ANumero, int32_t AGenre) {
    return TrouverNumeros(Index(6), ANumero, AGenre);
  }
  TCardinalDynArray IdentsParCible(uint32_t ANumero, int32_t AGenre) { return TrouverNumeros(Index(7), ANumero, AGenre); }
  // The SMS of that gateway identifier; 0 when none.
  uint32_t NumeroParVMSMID(const QString& AVMSMID) { return TrouverPremier(Index(0), AVMSMID); }
};

class TXiSMSEnvoyeCP : public TXiSMSEnvoyeCP_Base {
  KS_TABLE(TXiSMSEnvoyeCP, TXiSMSEnvoyeCP_Base)
};

class TXiSMSEnvoye : public TXiSMSEnvoyeCP {
  KS_TABLE(TXiSMSEnvoye, TXiSMSEnvoyeCP)
  using TXiSMSEnvoyeCP::IdentsParCible;
  using TXiSMSEnvoyeCP::IdentsParDestinataire;
  TCardinalDynArray IdentsParDestinataire(uint32_t ANumero, TypeGenreIndividu AGenre) {
    return IdentsParDestinataire(ANumero, GenreIndividuEnEntier(AGenre));
  }
  TCardinalDynArray IdentsParCible(uint32_t ANumero, TypeGenreIndividu AGenre) {
    return IdentsParCible(ANumero, GenreIndividuEnEntier(AGenre));
  }
  static std::optional<TypeGenreIndividu> GenreDestinataire(const TypeSMSEnvoye& ASMS) {
    return EntierEnGenreIndividu(ASMS._GenreDestinataire);
  }
  static std::optional<TypeGenreIndividu> GenreCible(const TypeSMSEnvoye& ASMS) {
    return EntierEnGenreIndividu(ASMS._GenreCible);
  }
};

}  // namespace ks
