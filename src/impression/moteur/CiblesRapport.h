// Where a report's pages go (TCibleRapport): a target makes its options, the
// reference device and unit converter of a generation, the recording and
// canvas of each page, and keeps the report's documents. TCibleRapportImage
// sizes pages from a paper format or a custom size (the base of the PDF
// targets; it outputs nothing itself). TListeCibleRapport keeps one target
// per kind of output.
//
// A concrete target makes its options in its constructor (CreerOptions: a
// C++ constructor does not reach an override), so each subclass that
// overrides CreerOptions calls it again in its own constructor.
//
// Threads: the main thread.
#pragma once

#include <QSize>
#include <array>
#include <cstdint>
#include <memory>

#include "core/objects/Objet.h"
#include "impression/moteur/ImpressionDocuments.h"
#include "impression/moteur/ImpressionOptions.h"

class QPaintDevice;

namespace ks {

class TCanvasMetafile;
class TMetafile;
class TRapport;
class TProprietes;

// Windows' MulDiv: A × B / C in 64 bits, halves rounded away from zero;
// -1 when C is 0.
int32_t MulDivImp(int32_t A, int32_t B, int32_t C);

class TCibleRapport : public TObject {
  KS_CLASSE_DECLAREE(TCibleRapport, TObject)
 public:
  ~TCibleRapport() override;

  virtual std::unique_ptr<TOptionsCible> CreerOptions() = 0;
  // The full sheet in pixels; also sets the report's page area to the
  // printable area.
  virtual void LireTaillePage(QSize& ATaille);
  virtual void RestaurerCible();
  // The printable area in pixels.
  virtual void TailleCible(QSize& ATaille);
  // Files page ANumeroPage under the current printable's document.
  virtual void EnregistrerPageDocument(int32_t ANumeroPage);
  virtual void LireOptions(const TProprietes& AProps);
  virtual void EcrireOptions(TProprietes& AProps);
  // The converter of a generation: the screen's by default.
  virtual std::unique_ptr<TConvertisseurUnitesImp> CreerConvertisseur();
  virtual void CreerMetafileEtCanvas(std::unique_ptr<TMetafile>& AMetafile, std::unique_ptr<TCanvasMetafile>& ACanvas);
  virtual void LireConfigurationCible(bool& AModifie);
  virtual void ConfigurerCible();
  virtual void OrienterCible(TPrinterOrientation AOrientation);
  // Generates the pages by default.
  virtual void LancerApercu();
  // Frees the pages by default.
  virtual void LibererApercu();
  // Outputs the pages.
  virtual bool Lancer() = 0;
  virtual bool EstNoirEtBlanc();
  virtual bool EstAdaptePourNoirEtBlanc();

  TRapport* Rapport() const { return FRapport; }
  TOptionsCible& Options() { return *FOptions; }
  const TOptionsCible& Options() const { return *FOptions; }
  TListeDocuments& ListeDocuments() { return FListeDocuments; }

 protected:
  explicit TCibleRapport(TRapport* ARapport) : FRapport(ARapport) {}
  std::unique_ptr<TOptionsCible> FOptions;

 private:
  TRapport* FRapport;
  TListeDocuments FListeDocuments;
};

// Pages from a paper format or a custom size, recorded against the printer
// when there is one, else against a 600 per inch reference.
class TCibleRapportImage : public TCibleRapport {
  KS_CLASSE_DECLAREE(TCibleRapportImage, TCibleRapport)
 public:
  explicit TCibleRapportImage(TRapport* ARapport);

  std::unique_ptr<TOptionsCible> CreerOptions() override;
  // The format's size, swapped in landscape unless custom, scaled from the
  // screen's resolution to the reference's.
  void TailleCible(QSize& ATaille) override;
  void LireTaillePage(QSize& ATaille) override;
  std::unique_ptr<TConvertisseurUnitesImp> CreerConvertisseur() override;
  void CreerMetafileEtCanvas(std::unique_ptr<TMetafile>& AMetafile,
                             std::unique_ptr<TCanvasMetafile>& ACanvas) override;
  void ConfigurerCible() override;
  void LireConfigurationCible(bool& AModifie) override;
  void OrienterCible(TPrinterOrientation AOrientation) override;
  void RestaurerCible() override {}
  // Outputs nothing.
  bool Lancer() override { return false; }

  bool ImprimanteDisponible() const { return FPrinterDisponible; }
  TOptionsCibleImage& OptionsImage();
  // The reference resolution: the printer's, else 600 × 600.
  QSize ResolutionReference() const;

 private:
  bool FPrinterDisponible = false;
};

// One target per kind of output, owned.
class TListeCibleRapport : public TObject {
  KS_CLASSE_DECLAREE(TListeCibleRapport, TObject)
 public:
  TListeCibleRapport() = default;
  ~TListeCibleRapport() override { Vider(); }
  void Vider();
  // Nil for impCibleAucune.
  TCibleRapport* GetCibleRapport(TypeCibleRapport AType) const;
  // Frees the target already of that kind.
  void AjouterCible(std::unique_ptr<TCibleRapport> ACible, TypeCibleRapport AType);

 private:
  std::array<std::unique_ptr<TCibleRapport>, 7> FListe;
};

}  // namespace ks
