// The options of printing: fonts and margins with their units, the page
// format of image-like targets, the options of each kind of target (printer,
// image, PDF with its protection, iCalendar), of a report and of a printable.
//
// Each options class reads and writes itself in a property tree (TProprietes)
// under fixed keys (the table of keys is in ImpressionOptions.cpp): reading
// takes a key only when it is present, so older or partial trees keep the
// defaults; writing adds every key (a tree already holding one refuses the
// duplicate). A value of another kind than its key's raises the tree's
// EExceptionProprieteTypeMismatch, the options keeping what was read before;
// an enumeration outside its values is left as it was. A subclass reads and
// writes its base's keys first. What no key names is not persisted.
//
// Secrets: the user password of protected PDF files ("PDFMdP") is written
// enciphered with the cipher of stored values (ValeursChiffrees.h: "CHIFFRE:"
// and the block in hexadecimal), never in clear; a clear text read from an
// older tree is taken as the password and written enciphered the next time.
// Writing a password without an installed cipher raises.
//
// Sizes in pixels go through ConvertisseurCourant(), so they mean something
// only while a report generates. Assign copies every field of its class, then
// calls its parent's.
//
// Enumeration sets are stored as their bytes, bit n for the ordinal n, in the
// width the stored trees give them (a set of three bytes takes four).
//
// Threads: the main thread.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "core/objects/Objet.h"
#include "core/options/Proprietes.h"
#include "core/types/TypeInfo.h"
#include "impression/moteur/ImpressionDessin.h"

namespace ks {

// Where the carry-overs of a printable go: nowhere, under each block, after
// each page, all at the end.
enum class TypeGestionRenvoisImp : uint8_t {
  impRenvoisAucun,
  impRenvoisSousBloc,
  impRenvoisApresPage,
  impRenvoisCumulesALaFin
};
KS_TYPE_ENUM(TypeGestionRenvoisImp, impRenvoisAucun, impRenvoisSousBloc, impRenvoisApresPage, impRenvoisCumulesALaFin)

// The kinds of output of a report.
enum class TypeCibleRapport : uint8_t {
  impCibleAucune,
  impCibleImprimante,
  impCibleMail,
  impCiblePDF,
  impCibleICAL,
  impCiblePublication,
  impCibleMaileva
};
KS_TYPE_ENUM(TypeCibleRapport, impCibleAucune, impCibleImprimante, impCibleMail, impCiblePDF, impCibleICAL,
             impCiblePublication, impCibleMaileva)

// Paper formats; in millimetres, portrait: A5 148 × 210, A4 210 × 297, A3 297 × 420.
enum class TypeFormatDocument : uint8_t { impA5, impA4, impA3, impPersonnalise };
KS_TYPE_ENUM(TypeFormatDocument, impA5, impA4, impA3, impPersonnalise)

enum class TypeUniteImageImp : uint8_t { imgMillimetre, imgPixel };
KS_TYPE_ENUM(TypeUniteImageImp, imgMillimetre, imgPixel)

// The course filters of printed and exported timetables (their meaning
// belongs to the units that filter courses).
enum class TypeOptionFiltreCours : uint8_t {
  impQueCoursDuDomaine,
  impAvecClassePourClasse,
  impAvecPartiePourClasse,
  impAvecOptionPourClasse,
  impAvecClassePourPartie,
  impAvecPartiePourPartie,
  impAvecClassePourOption,
  impAvecPartiePourOption,
  impAvecComposantePourGroupe,
  impAvecGroupePourClasse,
  impRegrouperRessourcesMemeClasse,
  impFusionCoursPartie,
  impAvecCoursAnnules,
  impAvecClasseLieePourClasse,
  impAvecClasseLieePourPartie,
  impAvecClasseLieePourOption,
  impAvecClassePourPartition,
  impAvecTDPourPartition,
  impAvecOptionPourPartition,
  impAvecClasseLieePourPartition,
  impAvecDemandeReservation,
  impFusionCoursIdentiques
};
KS_TYPE_ENUM(TypeOptionFiltreCours, impQueCoursDuDomaine, impAvecClassePourClasse, impAvecPartiePourClasse,
             impAvecOptionPourClasse, impAvecClassePourPartie, impAvecPartiePourPartie, impAvecClassePourOption,
             impAvecPartiePourOption, impAvecComposantePourGroupe, impAvecGroupePourClasse,
             impRegrouperRessourcesMemeClasse, impFusionCoursPartie, impAvecCoursAnnules, impAvecClasseLieePourClasse,
             impAvecClasseLieePourPartie, impAvecClasseLieePourOption, impAvecClassePourPartition,
             impAvecTDPourPartition, impAvecOptionPourPartition, impAvecClasseLieePourPartition,
             impAvecDemandeReservation, impFusionCoursIdentiques)
using TypeOptionsFiltreCours = TSet<TypeOptionFiltreCours, 0, 21>;

// The bytes a set of type S is stored in: its own, a set of three bytes in four.
template <class S>
constexpr int32_t TailleStockeeEnsemble() {
  return S::NombreOctets == 3 ? 4 : S::NombreOctets;
}
// Adds ASet at APath as its stored bytes.
template <class S>
void AjouterEnsemble(TProprietes& AProps, const QString& APath, const S& ASet) {
  uint8_t octets[32] = {};
  std::memcpy(octets, ASet.Octets(), S::NombreOctets);
  AProps.AjouterSet(APath, octets, TailleStockeeEnsemble<S>());
}
// Reads the set stored at APath into ASet; False, ASet unchanged, when absent.
template <class S>
bool LireEnsemble(const TProprietes& AProps, const QString& APath, S& ASet) {
  uint8_t octets[32] = {};
  if (!AProps.GetSet(APath, octets, TailleStockeeEnsemble<S>())) return false;
  std::memcpy(ASet.Octets(), octets, S::NombreOctets);
  return true;
}

// ---------------------------------------------------------------------------
// Fonts and margins

// A font of printing: its name, its desired size and the least size it may
// shrink to, in points.
class TPoliceImpression : public TObject {
  KS_CLASSE_DECLAREE(TPoliceImpression, TObject)
 public:
  explicit TPoliceImpression(const QString& ANom = QStringLiteral("Arial"), TypePica ATailleSouhaitee = 8,
                             TypePica ATailleMin = 5);

  TypePica TailleSouhaitee() const { return FTailleSouhaitee; }
  void SetTailleSouhaitee(TypePica AValeur) { FTailleSouhaitee = AValeur; }
  TypePica TailleMin() const { return FTailleMin; }
  void SetTailleMin(TypePica AValeur) { FTailleMin = AValeur; }
  const QString& Nom() const { return FNom; }
  void SetNom(const QString& AValeur) { FNom = AValeur; }

  // PicasEnPixelsY(desired size + ADelta) of the current converter.
  int32_t TailleSouhaiteeEnPixels(TypePica ADelta = 0) const;
  // PicasEnPixelsY(least size) of the current converter.
  int32_t TailleMinEnPixels() const;
  void Assign(const TPoliceImpression& ASource);
  void LireProps(const TProprietes& AProps);
  void EcrireProps(TProprietes& AProps) const;

 private:
  TypePica FTailleSouhaitee;
  TypePica FTailleMin;
  QString FNom;
};

// Four lengths in one unit: entry 0 left (or horizontal), 1 top (or
// vertical), 2 right, 3 bottom. The subclasses name the entries they use.
class TMargesBase : public TObject {
  KS_CLASSE_DECLAREE(TMargesBase, TObject)
 public:
  // The value of an entry in its unit. REQUIRES: 0 <= AEntree <= 3
  // (std::out_of_range otherwise).
  Extended Valeur(int AEntree) const;
  void SetValeur(int AEntree, Extended AValeur);
  TypeUniteImp Unite() const { return FUnite; }
  void SetUnite(TypeUniteImp AUnite) { FUnite = AUnite; }
  // The entry in pixels of the current converter: centimetres and inches
  // converted horizontally for entries 0 and 2, vertically for 1 and 3;
  // pixels as Floor(value + 0.5).
  int32_t ValeurEnPixels(int AEntree) const;
  void Assign(const TMargesBase& ASource);

 protected:
  TMargesBase(Extended AValeur0, Extended AValeur1, Extended AValeur2, Extended AValeur3);

 private:
  Extended FValeurs[4];
  TypeUniteImp FUnite = TypeUniteImp::impCentimetre;
};

class TMargeVerticale : public TMargesBase {
  KS_CLASSE_DECLAREE(TMargeVerticale, TMargesBase)
 public:
  explicit TMargeVerticale(Extended AVertical = 0) : TMargesBase(0, AVertical, 0, 0) {}
  Extended Vertical() const { return Valeur(1); }
  void SetVertical(Extended AValeur) { SetValeur(1, AValeur); }
};

class TGouttieres : public TMargesBase {
  KS_CLASSE_DECLAREE(TGouttieres, TMargesBase)
 public:
  TGouttieres(Extended AHorizontal = 0, Extended AVertical = 0) : TMargesBase(AHorizontal, AVertical, 0, 0) {}
  Extended Horizontal() const { return Valeur(0); }
  void SetHorizontal(Extended AValeur) { SetValeur(0, AValeur); }
  Extended Vertical() const { return Valeur(1); }
  void SetVertical(Extended AValeur) { SetValeur(1, AValeur); }
};

class TMarges : public TMargesBase {
  KS_CLASSE_DECLAREE(TMarges, TMargesBase)
 public:
  TMarges(Extended AGauche = 0, Extended AHaut = 0, Extended ADroite = 0, Extended ABas = 0)
      : TMargesBase(AGauche, AHaut, ADroite, ABas) {}
  Extended Gauche() const { return Valeur(0); }
  void SetGauche(Extended AValeur) { SetValeur(0, AValeur); }
  Extended Haut() const { return Valeur(1); }
  void SetHaut(Extended AValeur) { SetValeur(1, AValeur); }
  Extended Droite() const { return Valeur(2); }
  void SetDroite(Extended AValeur) { SetValeur(2, AValeur); }
  Extended Bas() const { return Valeur(3); }
  void SetBas(Extended AValeur) { SetValeur(3, AValeur); }

  // AValeur, in this unit, as millimetres: centimetres × 10; pixels first
  // to screen pixels (PixelsEnPixelsEcranX or Y of the value rounded, halves
  // to even), then to millimetres; inches / 0.3937... × 10.
  Extended EnMillimetres(Extended AValeur, bool AHorizontal) const;
  // The entry in millimetres, horizontally for entries 0 and 2.
  Extended ValeurEnMillimetres(int AEntree) const;
  // The entry becomes APixels, and the whole object's unit pixels.
  void FixerValeurEnPixels(int AEntree, int32_t APixels);
};

class TMargesHautEtBas : public TMargesBase {
  KS_CLASSE_DECLAREE(TMargesHautEtBas, TMargesBase)
 public:
  TMargesHautEtBas(Extended AHaut = 0, Extended ABas = 0) : TMargesBase(0, AHaut, 0, ABas) {}
  Extended Haut() const { return Valeur(1); }
  void SetHaut(Extended AValeur) { SetValeur(1, AValeur); }
  Extended Bas() const { return Valeur(3); }
  void SetBas(Extended AValeur) { SetValeur(3, AValeur); }
};

// ---------------------------------------------------------------------------
// Targets

// The page format of image-like targets: a paper format, or a custom size
// in pixels (its width at most 3000, its height at least 300).
class TRenduImage : public TObject {
  KS_CLASSE_DECLAREE(TRenduImage, TObject)
 public:
  static constexpr int32_t cTailleMaxDocPerso = 3000;
  static constexpr int32_t cTailleMinDocPerso = 300;

  explicit TRenduImage(TypeFormatDocument AFormat = TypeFormatDocument::impA4,
                       TypeUniteImageImp AUnite = TypeUniteImageImp::imgPixel);

  TypeFormatDocument FormatDocument() const { return FFormatDocument; }
  void SetFormatDocument(TypeFormatDocument AFormat) { FFormatDocument = AFormat; }
  QSize TailleDocumentPersonnalise() const { return FTailleDocumentPersonnalise; }
  // Stores min(3000, AValeur).
  void SetTailleDocumentPersonnaliseX(int32_t AValeur);
  // Stores max(300, AValeur).
  void SetTailleDocumentPersonnaliseY(int32_t AValeur);
  TypeUniteImageImp UniteDocumentPersonnalise() const { return FUniteDocumentPersonnalise; }
  void SetUniteDocumentPersonnalise(TypeUniteImageImp AUnite) { FUniteDocumentPersonnalise = AUnite; }

  // The size in screen pixels: a paper format's portrait size converted at
  // the screen's resolution; the custom size as it is.
  QSize TailleDocumentPixel() const;
  // The size in tenths of a millimetre, each rounded (halves to even).
  QSize TailleDocumentMM() const;
  // The custom size in tenths of a millimetre (from screen pixels).
  QSize TailleDocumentPersonnaliseMM() const;
  // The portrait size of a paper format in millimetres (A5, A4, A3).
  static QSize TaillePapierMM(TypeFormatDocument AFormat);
  void Assign(const TRenduImage& ASource);

 private:
  TypeFormatDocument FFormatDocument;
  QSize FTailleDocumentPersonnalise{1024, 768};
  TypeUniteImageImp FUniteDocumentPersonnalise;
};

// The options every kind of target has.
class TOptionsCible : public TObject {
  KS_CLASSE_DECLAREE(TOptionsCible, TObject)
 public:
  TOptionsCible();
  virtual void LireProps(const TProprietes& AProps);
  virtual void EcrireProps(TProprietes& AProps) const;
  // Copies the fields of every class ASource shares with this one.
  virtual void Assign(const TOptionsCible& ASource);

  // The device's unprintable strips, in centimetres.
  TMarges& MargesNonImprimable() { return FMargesNonImprimable; }
  const TMarges& MargesNonImprimable() const { return FMargesNonImprimable; }
  // One output document per resource rather than one for the whole report.
  bool UnDocumentParRessource() const { return FUnDocumentParRessource; }
  void SetUnDocumentParRessource(bool AValeur) { FUnDocumentParRessource = AValeur; }
  // Ask for confirmation above LimiteAlerteCible pages.
  bool DeclencherAlerteCible() const { return FDeclencherAlerteCible; }
  void SetDeclencherAlerteCible(bool AValeur) { FDeclencherAlerteCible = AValeur; }
  int32_t LimiteAlerteCible() const { return FLimiteAlerteCible; }
  void SetLimiteAlerteCible(int32_t AValeur) { FLimiteAlerteCible = AValeur; }

  // True when the machine has a printer; a selected printer past the list
  // goes back to the default one. False when the printers cannot be asked.
  static bool ImprimanteParDefautExiste();

 private:
  TMarges FMargesNonImprimable;
  bool FUnDocumentParRessource = false;
  bool FDeclencherAlerteCible = false;
  int32_t FLimiteAlerteCible = 0;
};

class TOptionsCibleImprimante : public TOptionsCible {
  KS_CLASSE_DECLAREE(TOptionsCibleImprimante, TOptionsCible)
 public:
  // A paper of the printer: its name and its paper code.
  struct TFormatPapier {
    QString Nom;
    int16_t Code = 0;
    friend bool operator==(const TFormatPapier&, const TFormatPapier&) = default;
  };

  // Computes the unprintable strips (CalculerMargesNonImprimable).
  TOptionsCibleImprimante();
  void LireProps(const TProprietes& AProps) override;
  void EcrireProps(TProprietes& AProps) const override;
  void Assign(const TOptionsCible& ASource) override;

  // The strips in centimetres: without printer all 0; else left and right
  // Ceil(PixelsEnMillimetresX(physical offset X)) / 100, top and bottom the
  // same vertically (centimetres rounded up to a tenth of a millimetre).
  void CalculerMargesNonImprimable();

  int32_t NbCopies() const { return FNbCopies; }
  void SetNbCopies(int32_t AValeur) { FNbCopies = AValeur; }
  // 0: the printer's own; else a paper code of the printer.
  int16_t FormatPapier() const { return FFormatPapier; }
  void SetFormatPapier(int16_t AValeur) { FFormatPapier = AValeur; }
  bool CopiesTriees() const { return FCopiesTriees; }
  void SetCopiesTriees(bool AValeur) { FCopiesTriees = AValeur; }
  int16_t Qualite() const { return FQualite; }
  void SetQualite(int16_t AValeur) { FQualite = AValeur; }
  std::vector<TFormatPapier>& FormatPapierDisponible() { return FFormatPapierDisponible; }
  const std::vector<TFormatPapier>& FormatPapierDisponible() const { return FFormatPapierDisponible; }
  bool NoirEtBlanc() const { return FNoirEtBlanc; }
  void SetNoirEtBlanc(bool AValeur) { FNoirEtBlanc = AValeur; }
  bool LisibiliteNoirEtBlanc() const { return FLisibiliteNoirEtBlanc; }
  void SetLisibiliteNoirEtBlanc(bool AValeur) { FLisibiliteNoirEtBlanc = AValeur; }

 private:
  int32_t FNbCopies = 1;
  int16_t FFormatPapier = 0;
  bool FCopiesTriees = false;
  int16_t FQualite = 0;
  std::vector<TFormatPapier> FFormatPapierDisponible;
  bool FNoirEtBlanc = false;
  bool FLisibiliteNoirEtBlanc = false;
};

class TOptionsCibleImage : public TOptionsCible {
  KS_CLASSE_DECLAREE(TOptionsCibleImage, TOptionsCible)
 public:
  // A custom page format (impPersonnalise).
  TOptionsCibleImage();
  // The image keys are read inside the node "ImageHTML" when the tree has one.
  void LireProps(const TProprietes& AProps) override;
  void EcrireProps(TProprietes& AProps) const override;
  void Assign(const TOptionsCible& ASource) override;

  TRenduImage& RenduImage() { return FRenduImage; }
  const TRenduImage& RenduImage() const { return FRenduImage; }

 protected:
  TOptionsCibleImage(TypeFormatDocument AFormat, TypeUniteImageImp AUnite);

 private:
  TRenduImage FRenduImage;
};

// An image-like target whose files may be protected (PDF).
class TOptionsCibleAvecProtectionPDF : public TOptionsCibleImage {
  KS_CLASSE_DECLAREE(TOptionsCibleAvecProtectionPDF, TOptionsCibleImage)
 public:
  TOptionsCibleAvecProtectionPDF() = default;
  // "PDFMdP": deciphered, or taken as it is from an older tree in clear;
  // Exception "Erreur de déchiffrement." for an enciphered value that does
  // not decipher.
  void LireProps(const TProprietes& AProps) override;
  // "PDFMdP" enciphered (empty for no password).
  void EcrireProps(TProprietes& AProps) const override;
  void Assign(const TOptionsCible& ASource) override;

  bool PDFModifiable() const { return FPDFModifiable; }
  void SetPDFModifiable(bool AValeur) { FPDFModifiable = AValeur; }
  bool PDFImprimable() const { return FPDFImprimable; }
  void SetPDFImprimable(bool AValeur) { FPDFImprimable = AValeur; }
  bool PDFProtegeParMdp() const { return FPDFProtegeParMdp; }
  void SetPDFProtegeParMdp(bool AValeur) { FPDFProtegeParMdp = AValeur; }
  // The caller's permission: printing and modifying are granted only when True.
  bool AutorisePDFImprimable() const { return FAutorisePDFImprimable; }
  void SetAutorisePDFImprimable(bool AValeur) { FAutorisePDFImprimable = AValeur; }
  // The user password of protected files, in clear (never written so).
  const QString& PDFMdp() const { return FPDFMdp; }
  void SetPDFMdp(const QString& AValeur) { FPDFMdp = AValeur; }

 protected:
  TOptionsCibleAvecProtectionPDF(TypeFormatDocument AFormat, TypeUniteImageImp AUnite)
      : TOptionsCibleImage(AFormat, AUnite) {}

 private:
  bool FPDFModifiable = false;
  bool FPDFImprimable = true;
  bool FPDFProtegeParMdp = false;
  bool FAutorisePDFImprimable = true;
  QString FPDFMdp;
};

class TOptionsCiblePDF : public TOptionsCibleAvecProtectionPDF {
  KS_CLASSE_DECLAREE(TOptionsCiblePDF, TOptionsCibleAvecProtectionPDF)
 public:
  // A4 in millimetres.
  TOptionsCiblePDF();
  void LireProps(const TProprietes& AProps) override;
  void EcrireProps(TProprietes& AProps) const override;
  void Assign(const TOptionsCible& ASource) override;

  const QString& Repertoire() const { return FRepertoire; }
  void SetRepertoire(const QString& AValeur) { FRepertoire = AValeur; }
  // Open the folder in the file explorer after generation.
  bool OuvertureDossier() const { return FOuvertureDossier; }
  void SetOuvertureDossier(bool AValeur) { FOuvertureDossier = AValeur; }
  // Ask the folder and the file name before generating.
  bool ConfirmationRepertoire() const { return FConfirmationRepertoire; }
  void SetConfirmationRepertoire(bool AValeur) { FConfirmationRepertoire = AValeur; }

 private:
  QString FRepertoire;
  bool FOuvertureDossier = false;
  bool FConfirmationRepertoire = true;
};

class TOptionsCibleICAL : public TOptionsCibleImage {
  KS_CLASSE_DECLAREE(TOptionsCibleICAL, TOptionsCibleImage)
 public:
  TOptionsCibleICAL() = default;
  void LireProps(const TProprietes& AProps) override;
  void EcrireProps(TProprietes& AProps) const override;
  void Assign(const TOptionsCible& ASource) override;

  bool AjoutDateNomFichier() const { return FAjoutDateNomFichier; }
  void SetAjoutDateNomFichier(bool AValeur) { FAjoutDateNomFichier = AValeur; }
  const QString& Repertoire() const { return FRepertoire; }
  void SetRepertoire(const QString& AValeur) { FRepertoire = AValeur; }
  bool GestionFuseauHoraire() const { return FGestionFuseauHoraire; }
  void SetGestionFuseauHoraire(bool AValeur) { FGestionFuseauHoraire = AValeur; }
  bool OuvertureDossier() const { return FOuvertureDossier; }
  void SetOuvertureDossier(bool AValeur) { FOuvertureDossier = AValeur; }
  bool ConfirmationRepertoire() const { return FConfirmationRepertoire; }
  void SetConfirmationRepertoire(bool AValeur) { FConfirmationRepertoire = AValeur; }
  bool IgnorerCalendrierVide() const { return FIgnorerCalendrierVide; }
  void SetIgnorerCalendrierVide(bool AValeur) { FIgnorerCalendrierVide = AValeur; }
  bool NomFichierAvecUID() const { return FNomFichierAvecUID; }
  void SetNomFichierAvecUID(bool AValeur) { FNomFichierAvecUID = AValeur; }
  bool NomFichierAvecCleUnique() const { return FNomFichierAvecCleUnique; }
  void SetNomFichierAvecCleUnique(bool AValeur) { FNomFichierAvecCleUnique = AValeur; }

 private:
  bool FAjoutDateNomFichier = false;
  QString FRepertoire;
  bool FGestionFuseauHoraire = true;
  bool FOuvertureDossier = false;
  bool FConfirmationRepertoire = true;
  bool FIgnorerCalendrierVide = false;
  bool FNomFichierAvecUID = false;
  bool FNomFichierAvecCleUnique = true;
};

// ---------------------------------------------------------------------------
// Reports and printables

// The options of a report: orientation, header, footer, margins.
class TOptionsRapport : public TObject {
  KS_CLASSE_DECLAREE(TOptionsRapport, TObject)
 public:
  TOptionsRapport();
  virtual void LireProps(const TProprietes& AProps);
  virtual void EcrireProps(TProprietes& AProps) const;

  // The header band is present: a date, a page number or a logo; else a
  // base name or a left header text that is not blank, when asked.
  bool EnTetePagePresente() const;

  TPrinterOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TPrinterOrientation AValeur) { FOrientation = AValeur; }
  // The printer job's title and the default PDF file name.
  const QString& NomDuJob() const { return FNomDuJob; }
  void SetNomDuJob(const QString& AValeur) { FNomDuJob = AValeur; }
  bool AvecDate() const { return FAvecDate; }
  void SetAvecDate(bool AValeur) { FAvecDate = AValeur; }
  bool AvecPage() const { return FAvecPage; }
  void SetAvecPage(bool AValeur) { FAvecPage = AValeur; }
  bool AvecBase() const { return FAvecBase; }
  void SetAvecBase(bool AValeur) { FAvecBase = AValeur; }
  // A logo in the header (the engine draws none; the band is there).
  bool AvecLogo() const { return FAvecLogo; }
  void SetAvecLogo(bool AValeur) { FAvecLogo = AValeur; }
  int64_t LogoIdent() const { return FLogoIdent; }
  void SetLogoIdent(int64_t AValeur) { FLogoIdent = AValeur; }
  bool AvecEtablissement() const { return FAvecEtablissement; }
  void SetAvecEtablissement(bool AValeur) { FAvecEtablissement = AValeur; }
  // The left header text (the establishment's name).
  const QString& EnteteGauche() const { return FEnteteGauche; }
  void SetEnteteGauche(const QString& AValeur) { FEnteteGauche = AValeur; }
  const QString& NomBase() const { return FNomBase; }
  void SetNomBase(const QString& AValeur) { FNomBase = AValeur; }
  bool AvecPied() const { return FAvecPied; }
  void SetAvecPied(bool AValeur) { FAvecPied = AValeur; }
  QStringList& Pied() { return FPied; }
  const QStringList& Pied() const { return FPied; }
  TMarges& MargesPage() { return FMargesPage; }
  const TMarges& MargesPage() const { return FMargesPage; }
  // The heights of header and footer; in pixels during a generation.
  TMargesHautEtBas& TaillesEnteteEtPied() { return FTaillesEnteteEtPied; }
  const TMargesHautEtBas& TaillesEnteteEtPied() const { return FTaillesEnteteEtPied; }
  TPoliceImpression& PoliceEntete() { return FPoliceEntete; }
  const TPoliceImpression& PoliceEntete() const { return FPoliceEntete; }
  TPoliceImpression& PolicePied() { return FPolicePied; }
  const TPoliceImpression& PolicePied() const { return FPolicePied; }
  // The space above the footer.
  TMargeVerticale& MargePiedPage() { return FMargePiedPage; }
  const TMargeVerticale& MargePiedPage() const { return FMargePiedPage; }
  // Copies of each page on a sheet, for cutting.
  int32_t NbRepetitionsPourMassicotage() const { return FNbRepetitionsPourMassicotage; }
  void SetNbRepetitionsPourMassicotage(int32_t AValeur) { FNbRepetitionsPourMassicotage = AValeur; }
  // The preview does not print.
  bool InterdireSortie() const { return FInterdireSortie; }
  void SetInterdireSortie(bool AValeur) { FInterdireSortie = AValeur; }
  // The maker's line at the bottom of each page.
  bool AvecCopyright() const { return FAvecCopyright; }
  void SetAvecCopyright(bool AValeur) { FAvecCopyright = AValeur; }
  bool GraphicModeAdvanced() const { return FGraphicModeAdvanced; }
  void SetGraphicModeAdvanced(bool AValeur) { FGraphicModeAdvanced = AValeur; }
  // The diagnostic outlines of zones (TTraceDebug).
  bool DebugTrace() const { return FDebugTrace; }
  void SetDebugTrace(bool AValeur) { FDebugTrace = AValeur; }

 private:
  TPrinterOrientation FOrientation = TPrinterOrientation::poLandscape;
  QString FNomDuJob;
  bool FAvecDate = true;
  bool FAvecPage = true;
  bool FAvecBase = false;
  bool FAvecLogo = false;
  int64_t FLogoIdent = 0;
  bool FAvecEtablissement = true;
  QString FEnteteGauche;
  QString FNomBase;
  bool FAvecPied = true;
  QStringList FPied;
  TMarges FMargesPage{1, 1, 1, 1};
  TMargesHautEtBas FTaillesEnteteEtPied{0.5L, 0.5L};
  TPoliceImpression FPoliceEntete;
  TPoliceImpression FPolicePied;
  TMargeVerticale FMargePiedPage{0.3L};
  int32_t FNbRepetitionsPourMassicotage = 1;
  bool FInterdireSortie = false;
  bool FAvecCopyright = true;
  bool FGraphicModeAdvanced = false;
  bool FDebugTrace = false;
};

// How a printable's title is drawn.
class TRenduTitre : public TObject {
  KS_CLASSE_DECLAREE(TRenduTitre, TObject)
 public:
  // Centred, bold, Arial 12 (least 5), title and subtitle margins 0.1 cm.
  TRenduTitre();

  TPoliceImpression& Police() { return FPolice; }
  const TPoliceImpression& Police() const { return FPolice; }
  TFontStyles StylePolice() const { return FStylePolice; }
  void SetStylePolice(TFontStyles AValeur) { FStylePolice = AValeur; }
  TAlignment Alignement() const { return FAlignement; }
  void SetAlignement(TAlignment AValeur) { FAlignement = AValeur; }
  TMargeVerticale& MargeTitre() { return FMargeTitre; }
  const TMargeVerticale& MargeTitre() const { return FMargeTitre; }
  TMargeVerticale& MargeSousTitre() { return FMargeSousTitre; }
  const TMargeVerticale& MargeSousTitre() const { return FMargeSousTitre; }

 private:
  TPoliceImpression FPolice;
  TFontStyles FStylePolice;
  TAlignment FAlignement = TAlignment::taCenter;
  TMargeVerticale FMargeTitre;
  TMargeVerticale FMargeSousTitre;
};

// The options of a printable: fonts, title, gutters, carry-overs.
class TOptionsImprimable : public TObject {
  KS_CLASSE_DECLAREE(TOptionsImprimable, TObject)
 public:
  TOptionsImprimable();
  virtual void LireProps(const TProprietes& AProps);
  virtual void EcrireProps(TProprietes& AProps) const;

  // The carry-overs are printed by someone else.
  bool RenvoisSontDelegues() const { return FRenvoisSontDelegues; }
  void SetRenvoisSontDelegues(bool AValeur) { FRenvoisSontDelegues = AValeur; }
  TRenduTitre& RenduTitre() { return FRenduTitre; }
  const TRenduTitre& RenduTitre() const { return FRenduTitre; }
  const QString& Titre() const { return FTitre; }
  void SetTitre(const QString& AValeur) { FTitre = AValeur; }
  // The space between blocks.
  TGouttieres& GouttieresBlocs() { return FGouttieresBlocs; }
  const TGouttieres& GouttieresBlocs() const { return FGouttieresBlocs; }
  TMarges& MargesTexte() { return FMargesTexte; }
  const TMarges& MargesTexte() const { return FMargesTexte; }
  TPoliceImpression& Police() { return FPolice; }
  const TPoliceImpression& Police() const { return FPolice; }
  bool EstRenvoisParBloc() const { return FEstRenvoisParBloc; }
  void SetEstRenvoisParBloc(bool AValeur) { FEstRenvoisParBloc = AValeur; }
  TypeGestionRenvoisImp GestionRenvois() const { return FGestionRenvois; }
  void SetGestionRenvois(TypeGestionRenvoisImp AValeur) { FGestionRenvois = AValeur; }
  TPoliceImpression& PoliceCommentaire() { return FPoliceCommentaire; }
  const TPoliceImpression& PoliceCommentaire() const { return FPoliceCommentaire; }
  TMargeVerticale& MargeCommentaire() { return FMargeCommentaire; }
  const TMargeVerticale& MargeCommentaire() const { return FMargeCommentaire; }

 private:
  bool FRenvoisSontDelegues = false;
  TRenduTitre FRenduTitre;
  QString FTitre;
  TGouttieres FGouttieresBlocs{1, 1};
  TMarges FMargesTexte{0.04L, 0.05L, 0.04L, 0.05L};
  TPoliceImpression FPolice{QStringLiteral("Arial"), 8, 3};
  bool FEstRenvoisParBloc = false;
  TypeGestionRenvoisImp FGestionRenvois = TypeGestionRenvoisImp::impRenvoisAucun;
  TPoliceImpression FPoliceCommentaire{QStringLiteral("Arial"), 8, 3};
  TMargeVerticale FMargeCommentaire{0.05L};
};

}  // namespace ks
