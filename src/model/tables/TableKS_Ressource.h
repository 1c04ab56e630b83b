// The resources that courses use: teachers, groups, classes, TD groups,
// option groups and rooms, all in one table told apart by Genre. Many fields
// make sense for one kind only: service quotas for teachers, the calendar,
// report templates and credits for classes, seats and booking for rooms.
//
// A new row is prepared for a kind with InitialiserArticle, which takes its
// defaults from the base: the connected user's copy as owner, and by kind
// the default teacher status and the configuration (teachers), the default
// calendar and half the grading scale (classes), the default site (rooms).
// Parameter sets are read through their narrow interfaces at each call.
//
// Threads: the main thread. Ownership: the base owns the table; the table
// keeps the base's parameter sets (not counted: the base owns them for
// longer than its tables).
#pragma once

#include <span>

#include "model/calendrier/Domaine.h"
#include "model/conteneurs/RessourcesEx.h"
#include "model/tables/SchemaTable.h"

namespace ks {

struct IConfigurationModele;
struct INotationModele;
struct IStatutProfesseurModele;

// A teacher's telephone numbers.
struct TypeTelephoneProfesseur {
  QString Fixe;
  TypeTelephonePortable Portable;
  QString Bureau;
};
KS_TYPE_RECORD_DECLAREE(TypeTelephoneProfesseur)

// A teacher's date and place of birth (a place of the places table).
struct TypeInfoNaissanceProfesseur {
  TDateTime Date = 0;
  uint32_t NumeroLieu = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeInfoNaissanceProfesseur)

// How a teacher's extra hours are counted.
enum class TypeModeCalculHS : uint8_t { AvecT3Min, CalculReel };
KS_TYPE_ENUM(TypeModeCalculHS, AvecT3Min, CalculReel)

// The span of the timetable shown remotely: a day or a week.
enum class TypePeriodeZOLDeporte : uint8_t { pesd_Jour, pesd_Semaine };
KS_TYPE_ENUM(TypePeriodeZOLDeporte, pesd_Jour, pesd_Semaine)

struct TypeRessource {
  uint32_t Ident = 0;
  QString Identifiant;                 // external identifier
  QString Code;
  QString Nom;                         // a teacher's surname
  QString LibelleLong;
  int32_t MaxHeuresJour = 0;
  int32_t MaxHeuresHebdo = 0;
  int32_t EffectifSaisi = 0;           // headcount entered
  Boolean EstPublie;
  TypeDomaine DomaineModifie;          // weeks marked as modified
  TypeCausesReparation CauseReparation;
  uint32_t Proprietaire = 0;           // owning user copy, 0 for none
  TypeGenreRessource Genre = TypeGenreRessource::Professeur;
  uint32_t NumeroCivilite = 0;         // teacher
  uint32_t NumeroStatut = 0;           // teacher
  int32_t QuotiteService = 0;
  int32_t QuotiteT1 = 0;
  int32_t QuotiteT1MaxHebdo = 0;
  int32_t QuotiteT1MaxCycle = 0;
  int32_t QuotiteT2 = 0;
  int32_t QuotiteT3 = 0;
  int32_t NombreMoisDeTravail = 0;
  int32_t QuotiteMensuelle = 0;
  TypeModeCalculHS ModeCalculHS = TypeModeCalculHS::AvecT3Min;
  QString InfosProfesseur;
  QString Prenom;
  QString Email;
  QString NomJF;                       // maiden name
  TypeAdresse Adresse;
  TypeTelephoneProfesseur Telephone;
  TypeInfoNaissanceProfesseur InfoNaissance;
  int32_t JoursParAnMaximum = 0;
  int32_t JoursParSemaineMaximum = 0;
  int32_t DemiJoursParSemaineMaximum = 0;
  Boolean AvecReceptionSMS;
  Boolean AvecReceptionEMAIL;
  uint32_t NumeroCalendrier = 0;       // class
  Boolean LiensSelonEleves;            // class: its links follow its students
  int32_t NombreSalles = 0;            // room: how many rooms it stands for
  TypeProtectionAcces Protection = TypeProtectionAcces::AccesLibre;
  uint32_t NumeroSite = 0;             // room
  Boolean AccessibleALAReservation;    // room: can be booked
  TColor Couleur = 0;
  uint32_t CoutHoraire = 0;            // hourly cost
  uint32_t NumeroMaquetteReleve = 0;   // class: transcript template
  uint32_t NumeroMaquetteBulletin = 0; // class: report-card template
  TypePeriodeZOLDeporte PeriodeZOLDeporte = TypePeriodeZOLDeporte::pesd_Jour;
  QString Memo;                        // several lines
  QString CodeFiscal;
  uint32_t NumeroPhoto = 0;            // an external file
  uint32_t NumeroAutorisation = 0;     // teacher: authorisation profile
  Boolean ECTSAttributionParModule;    // class
  Boolean ECTSAvecRattrapage;          // class
  uint16_t ECTSNoteSeuilRattrapage = 0;  // class: a grading value
};
KS_TYPE_RECORD_DECLAREE(TypeRessource)

KS_TABLE_EXTERNE(TypeRessource)
class TXiRessource_Base : public TXiSchema<TypeRessource> {
  KS_TABLE_SCHEMA(TXiRessource_Base, TypeRessource)
  // The resources of owner AProprietaire.
  TCardinalDynArray IdentsParProprietaire(uint32_t AProprietaire) {
    return TrouverNumeros(IndexProprietaire(), AProprietaire);
  }

  TIndexComparaison<TypeRessource>* IndexGenre() const { return Index(0); }
  TIndexComparaison<TypeRessource>* IndexGenreNomPrenomCode() const { return Index(1); }
  TIndexComparaison<TypeRessource>* IndexGenreCodeNom() const { return Index(2); }
  TIndexComparaison<TypeRessource>* IndexGenrePrenomNom() const { return Index(3); }
  TIndexComparaison<TypeRessource>* IndexGenreEmail() const { return Index(4); }
  TIndexComparaison<TypeRessource>* IndexNom() const { return Index(5); }
  TIndexComparaison<TypeRessource>* IndexGenreNomCode() const { return Index(6); }
  TIndexComparaison<TypeRessource>* IndexGenreIdent() const { return Index(7); }
  TIndexComparaison<TypeRessource>* IndexGenreCode() const { return Index(8); }
  TIndexComparaison<TypeRessource>* IndexIdentifiant() const { return Index(9); }
  TIndexComparaison<TypeRessource>* IndexLibelleLong() const { return Index(10); }
  TIndexComparaison<TypeRessource>* IndexGenreIdentifiant() const { return Index(11); }
  TIndexComparaison<TypeRessource>* IndexProprietaire() const { return Index(12); }
};

class TXiRessource : public TXiRessource_Base {
  KS_CLASSE_DECLAREE(TXiRessource, TXiRessource_Base)
 public:
  // The base's parameter sets as the table reads them (nil: the option is
  // off, the prefix empty, the scale and the months 0).
  TXiRessource(TBaseXi* ABase, IConfigurationModele* AConfiguration, INotationModele* ANotation,
               IStatutProfesseurModele* AStatutProfesseur)
      : TXiRessource_Base(ABase),
        FConfiguration(AConfiguration),
        FNotation(ANotation),
        FStatutProfesseur(AStatutProfesseur) {}

  // Writes AGenre into ARecord, then the new-row defaults of that genre.
  void InitialiserArticle(TypeRessource& ARecord, TypeGenreRessource AGenre);

  // Genre; Salle when the resource does not exist.
  TypeGenreRessource Genre(uint32_t ANumero) const;
  // The extended value of the resource; the invalid value when it does not exist.
  TypeRessourceEx RessourceEx(uint32_t ANumero) const;
  // The extended values of the numbers that are resources, sorted without duplicates.
  TypeEnsembleRessourceEx RessourcesEx(std::span<const uint32_t> ANumeros) const;
  // The resources of AGenre (index Genre, in index order).
  TCardinalDynArray IdentsParGenre(TypeGenreRessource AGenre) { return TrouverNumeros(IndexGenre(), AGenre); }
  // The resources whose genre is in AGenres, sorted without duplicates.
  TCardinalDynArray IdentsParGenres(const TypeGenresRessources& AGenres);
  int32_t NombreParGenre(TypeGenreRessource AGenre);
  // Classes, TD and option groups of that calendar, in number order.
  TCardinalDynArray IdentsParCalendrier(uint32_t ACalendrier) const;
  // Teachers of that civility, status or profile; rooms of that site; in number order.
  TCardinalDynArray IdentsProfesseursParCivilite(uint32_t ACivilite) const;
  TCardinalDynArray IdentsProfesseursParStatut(uint32_t AStatut) const;
  TCardinalDynArray IdentsProfesseursParAutorisation(uint32_t AAutorisation) const;
  TCardinalDynArray IdentsSallesParSite(uint32_t ASite) const;

  // Nom; for a teacher, preceded by its civility's name and a blank
  // (AAvecCivilite, when the civility exists) and followed by a blank and
  // Prenom (AAvecPrenom). Empty when the resource does not exist.
  QString TexteNom(uint32_t ANumero, bool AAvecCivilite, bool AAvecPrenom);
  // Identifiant, or one blank when it is empty; empty when the resource does not exist.
  QString TexteIdentifiant(uint32_t ANumero) const;
  // Memo in form AForme (TexteMultiLigne); empty when the resource does not exist.
  void TexteMemo(uint32_t ANumero, int32_t AForme, bool& ATronque, QString& ATexte, const QString& ASeparateur,
                 int32_t ANumeroLigne) const;
  void TexteMemo(uint32_t ANumero, int32_t AForme, QString& ATexte, const QString& ASeparateur,
                 int32_t ANumeroLigne) const;
  // The name; empty when the resource does not exist (the label getter).
  QString Nom(uint32_t ANumero) const { return ChampDe(ANumero, &TypeRessource::Nom); }

 protected:
  // The defaults of every genre, then of the genre the row holds (kept
  // across the clearing).
  void InitialiserNouveau(TypeRessource& ARecord) override;

 private:
  // The resources whose row satisfies APredicat, in number order.
  template <class P>
  TCardinalDynArray NumerosSelon(P APredicat) const;

  IConfigurationModele* FConfiguration;
  INotationModele* FNotation;
  IStatutProfesseurModele* FStatutProfesseur;
};

}  // namespace ks
