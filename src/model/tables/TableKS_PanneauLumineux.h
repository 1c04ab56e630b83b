// The display panels: screens (at the entrance of a building...) that show
// the courses of the coming hours for a set of resources, with their
// settings: how far ahead they look, how fast they scroll, which natures of
// courses they show, their colours, title and owner. Panel names are unique.
//
// A new panel looks three hours of places ahead (from the time grid), shows
// ordinary courses, belongs to the connected user's copy, uses the theme
// Souris with light text on a dark background at 100 %, is published, and
// its title holds the date tag and the time tag. The owner allows 0 and its
// corrector writes 0: losing a user copy never deletes a panel.
//
// Threads: the main thread. Ownership: the base owns the table; the time
// grid is the base's, read at each new row.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct ITempsGrille;

// The nature of a course, for the panels: ordinary or cancelled.
enum class TypeNatureCours : uint8_t { nc_Cours, nc_CoursAnnule };
KS_TYPE_ENUM(TypeNatureCours, nc_Cours, nc_CoursAnnule)
// The natures of courses a panel shows (one byte).
using TypeEnsembleNatureCours = TSet<TypeNatureCours, 0, 1>;

// The colour theme of a panel (Personnalise: the user's own colours).
enum class TypeTheme : uint8_t {
  Personnalise, Souris, Ardoise, Tomette, Olive, Caramel, Iris, Menthe, Givre, Violette, Chocolat,
  Noisette, Amande, Bonbon, Mauve, Bleuet, Mandarine, Prairie, Fraise, Chamois, Banquise, Azur
};
KS_TYPE_ENUM(TypeTheme, Personnalise, Souris, Ardoise, Tomette, Olive, Caramel, Iris, Menthe, Givre, Violette,
             Chocolat, Noisette, Amande, Bonbon, Mauve, Bleuet, Mandarine, Prairie, Fraise, Chamois, Banquise, Azur)

// The contrast of a panel's text.
enum class TypeJeuxCouleurPolice : uint8_t { jcp_TexteFonceFondClair, jcp_TexteClairFondFonce };
KS_TYPE_ENUM(TypeJeuxCouleurPolice, jcp_TexteFonceFondClair, jcp_TexteClairFondFonce)

// An item a panel can show about a course.
enum class TypeGenreAffichePanneau : uint8_t {
  gap_Salle, gap_SalleCode, gap_SalleNom, gap_Matiere, gap_MatiereCouleur, gap_MatiereCode, gap_MatiereLibelle,
  gap_EnseignantNom, gap_EnseignantPrenom, gap_EnseignantCivilite, gap_Public, gap_PublicCouleur, gap_PublicCode,
  gap_PublicNom, gap_PublicPromotion, gap_Site, gap_Type
};
KS_TYPE_ENUM(TypeGenreAffichePanneau, gap_Salle, gap_SalleCode, gap_SalleNom, gap_Matiere, gap_MatiereCouleur,
             gap_MatiereCode, gap_MatiereLibelle, gap_EnseignantNom, gap_EnseignantPrenom, gap_EnseignantCivilite,
             gap_Public, gap_PublicCouleur, gap_PublicCode, gap_PublicNom, gap_PublicPromotion, gap_Site, gap_Type)

struct TypePanneauLumineux {
  uint32_t Ident = 0;
  QString Nom;                     // unique
  int32_t NombreHeureAffiche = 0;  // how far ahead, in places of the week grid
  int32_t IntervalleDefilement = 0;
  TypeEnsembleNatureCours NaturedesCours;
  uint32_t Proprietaire = 0;  // a user copy, 0: none
  QString NomEtablissement;
  QString NomPage;  // the title; its date and time tags are replaced when shown
  TypeTheme Theme = TypeTheme::Personnalise;
  TypeJeuxCouleurPolice JeuxPolice = TypeJeuxCouleurPolice::jcp_TexteFonceFondClair;
  int32_t CoefPolice = 0;  // size of the characters, in percent
  Boolean MemoAffiche;
  Boolean EstPublie;
};
KS_TYPE_RECORD_DECLAREE(TypePanneauLumineux)

KS_TABLE_EXTERNE(TypePanneauLumineux)
class TXiPanneauLumineux_Base : public TXiSchema<TypePanneauLumineux> {
  KS_TABLE_SCHEMA(TXiPanneauLumineux_Base, TypePanneauLumineux)
  TIndexComparaison<TypePanneauLumineux>* IndexNom() const { return Index(0); }
  TIndexComparaison<TypePanneauLumineux>* IndexProprietaire() const { return Index(1); }
};

class TXiPanneauLumineux : public TXiPanneauLumineux_Base {
  KS_CLASSE_DECLAREE(TXiPanneauLumineux, TXiPanneauLumineux_Base)
 public:
  // ATemps: the base's time grid, not owned (nil: a new panel looks 0 ahead).
  TXiPanneauLumineux(TBaseXi* ABase, ITempsGrille* ATemps) : TXiPanneauLumineux_Base(ABase), FTemps(ATemps) {}

  // The title a new panel gets: "<<Date>> <<Heure>>", with the translated tags.
  static QString NomPageParDefaut();

 protected:
  void InitialiserNouveau(TypePanneauLumineux& ARecord) override;

 private:
  ITempsGrille* FTemps;
};

}  // namespace ks
