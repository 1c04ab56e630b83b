// Letterheads and signatures that letters and printed reports carry. A
// letterhead is a logo picture and up to five lines of text with their fonts,
// sizes, styles and colours; a signature a picture with a name. One of each
// may be the predefined main one (OCE_Pre_Principal): the index on the origin
// holds only such rows, as unique members. The table of letterheads keeps the
// number of the main letterhead (set by whoever makes the initial rows),
// which cannot be deleted; a rolled-back level gives it back as it was, and
// emptying the table forgets it.
//
// Threads: the main thread. Ownership: the base owns the tables.
#pragma once

#include "database/xi/IndexXi.h"
#include "model/tables/SchemaTable.h"

namespace ks {

enum class TypeOrigineCreationEntete : uint8_t { OCE_Utilisateur, OCE_Pre_Principal };
KS_TYPE_ENUM(TypeOrigineCreationEntete, OCE_Utilisateur, OCE_Pre_Principal)

enum class TypeAlignementTexte : uint8_t { at_Gauche, at_Centre, at_Droit };
KS_TYPE_ENUM(TypeAlignementTexte, at_Gauche, at_Centre, at_Droit)

// A line of text of a letterhead (1 to 5) and a font slot (1 to 2); the
// arrays below hold line n (slot n) at index n - 1.
using TypeLigneLogo = int32_t;
inline constexpr TypeLigneLogo cNbLignesLogo = 5;
using TypeNbPolice = int32_t;
inline constexpr TypeNbPolice cNbPolicesLogo = 2;
using TypeLogoTexte = QString[cNbLignesLogo];
using TypeLogoAutorisationTexte = Boolean[cNbLignesLogo];
using TypeLogoPolice = QString[cNbPolicesLogo];
using TypeLogoTaille = uint16_t[cNbLignesLogo];
using TypeLogoStyle = uint16_t[cNbLignesLogo];
using TypeLogoCouleur = int32_t[cNbLignesLogo];

// Unique member for the predefined main row, absent otherwise.
TypeModeIndexation ModeOrigineCreationEntete(TypeOrigineCreationEntete AOrigine);

// --- letterheads ---------------------------------------------------------------------

struct TypeEntete {
  uint32_t Ident = 0;
  TypeOrigineCreationEntete OrigineCreation = TypeOrigineCreationEntete::OCE_Utilisateur;
  QString Libelle{};  // unique
  Boolean AfficherLeLogo{};
  uint32_t TailleR = 0;  // first size value of the logo
  uint32_t TailleB = 0;  // second size value of the logo
  Boolean AfficherLeTexte{};
  Boolean Proportions{};       // the logo keeps its proportions
  Boolean AffichageADroite{};  // the logo on the right
  Boolean AffichageCadre{};    // a frame is drawn
  TypeLogoTexte Texte{};
  TypeLogoAutorisationTexte AutorisationTexte{};  // per line: the line is used
  TypeLogoPolice Police{};
  TypeLogoTaille Height{};  // per line: the font size
  TypeLogoStyle Style{};
  TypeLogoCouleur Couleur{};
  TypeAlignementTexte AlignementTexte = TypeAlignementTexte::at_Gauche;
  TByteDynArray Logo{};  // the picture
};
KS_TYPE_RECORD_DECLAREE(TypeEntete)

KS_TABLE_EXTERNE(TypeEntete)
class TXiEnteteCP_Base : public TXiSchema<TypeEntete> {
  KS_TABLE_SCHEMA(TXiEnteteCP_Base, TypeEntete)
  // The indexes, then the origin index's own membership rule.
  void AfterConstruction() override;
  // Whether (and how) ARecord belongs to the origin index.
  virtual TypeModeIndexation RegleOrigineCreation(const TypeEntete& ARecord) = 0;

  // The letterhead of that name; 0 when none.
  uint32_t NumeroParLibelle(const QString& ALibelle) { return TrouverPremier(IndexLibelle(), ALibelle); }

  TIndexComparaison<TypeEntete>* IndexLibelle() const { return Index(0); }
  TIndexComparaison<TypeEntete>* IndexOrigineCreation() const { return Index(1); }
};

class TXiEnteteCP : public TXiEnteteCP_Base {
  KS_TABLE(TXiEnteteCP, TXiEnteteCP_Base)
  TypeModeIndexation RegleOrigineCreation(const TypeEntete& ARecord) override {
    return ModeOrigineCreationEntete(ARecord.OrigineCreation);
  }
  // Any letterhead but the main one.
  bool ArticleSupprimable(uint32_t ANumero) override;
  // Empties the table and forgets the main letterhead.
  void Vider() override;

  // The main letterhead; 0 when none is known.
  uint32_t NumeroEntetePrincipal() const { return FNumeroEntetePrincipal; }
  // Followed by the transaction levels of the table.
  void SetNumeroEntetePrincipal(uint32_t ANumero);
  // The predefined main letterhead; 0 when none.
  uint32_t NumeroParOrigineCreation();

 protected:
  // Logo and text shown, proportions kept, logo on the right, a frame; the
  // five lines allowed, sizes 9, 9, 8, 8, 8, styles 2, 2, 0, 1, 0; logo sizes 84 and 84.
  void InitialiserNouveau(TypeEntete& ARecord) override;
  std::unique_ptr<TEtatXi> CreerEtat() const override;
  void SauverEtat(TEtatXi& AEtat) const override;
  void RestaurerEtat(const TEtatXi& AEtat) override;

 private:
  uint32_t FNumeroEntetePrincipal = 0;
};

class TXiEntete : public TXiEnteteCP {
  KS_TABLE(TXiEntete, TXiEnteteCP)
};

// --- signatures ----------------------------------------------------------------------

struct TypeSignature {
  uint32_t Ident = 0;
  TypeOrigineCreationEntete OrigineCreation = TypeOrigineCreationEntete::OCE_Utilisateur;
  QString Libelle{};  // unique
  TByteDynArray Logo{};  // the picture
};
KS_TYPE_RECORD_DECLAREE(TypeSignature)

KS_TABLE_EXTERNE(TypeSignature)
class TXiSignatureCP_Base : public TXiSchema<TypeSignature> {
  KS_TABLE_SCHEMA(TXiSignatureCP_Base, TypeSignature)
  void AfterConstruction() override;
  virtual TypeModeIndexation RegleOrigineCreation(const TypeSignature& ARecord) = 0;

  TIndexComparaison<TypeSignature>* IndexLibelle() const { return Index(0); }
  TIndexComparaison<TypeSignature>* IndexOrigineCreation() const { return Index(1); }
};

class TXiSignatureCP : public TXiSignatureCP_Base {
  KS_TABLE(TXiSignatureCP, TXiSignatureCP_Base)
  TypeModeIndexation RegleOrigineCreation(const TypeSignature& ARecord) override {
    return ModeOrigineCreationEntete(ARecord.OrigineCreation);
  }
};

class TXiSignature : public TXiSignatureCP {
  KS_TABLE(TXiSignature, TXiSignatureCP)
};

}  // namespace ks
