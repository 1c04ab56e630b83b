#include "database/fichier/FichierReseau.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>

#include "core/objects/ChainesRessources.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/system/Mathematique.h"
#include "core/system/OuvertureFichierBase.h"

namespace ks {

KS_CHAINE_RESSOURCE(FichierReseau, CreationImpossible, "Impossible de créer le fichier %s")

namespace fichier_reseau {

// A formatter of AFabrique (nil: TBinaryFormatter) over AFlux, not owned.
Detenu<TBinaryFormatter> FormateurSurFlux(TFabriqueFormateurFichier AFabrique, TStream* AFlux) {
  return Detenu<TBinaryFormatter>((AFabrique ? AFabrique : &FabriquerBinaryFormatterFichier)(AFlux, false));
}

// The same over AFlux, which the formatter owns once it is made (the stream
// goes if the making fails).
Detenu<TBinaryFormatter> FormateurPossedantFlux(TFabriqueFormateurFichier AFabrique, std::unique_ptr<TStream> AFlux) {
  Detenu<TBinaryFormatter> formateur((AFabrique ? AFabrique : &FabriquerBinaryFormatterFichier)(AFlux.get(), true));
  if (formateur) AFlux.release();  // the formatter frees it from now on
  return formateur;
}

bool RenommerFichier(const QString& AAncien, const QString& ANouveau) {
  return ::rename(QFile::encodeName(AAncien).constData(), QFile::encodeName(ANouveau).constData()) == 0;
}

// An empty file made under ANom (and closed at once).
bool CreerFichierVide(const QString& ANom) {
  QFile fichier(ANom);
  return fichier.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

// Frees the formatter of a failed opening unless the opening went through.
struct TGardeFormateur {
  Detenu<TBinaryFormatter>& Formateur;
  bool Garde = false;
  ~TGardeFormateur() {
    if (!Garde) Formateur.reset();
  }
};

// Puts the old file set aside back under its name unless the new one opened.
struct TGardeFichierMisDeCote {
  const QString& Nom;
  const QString& MisDeCote;
  bool Garde = false;
  ~TGardeFichierMisDeCote() {
    if (Garde || MisDeCote.isEmpty()) return;
    if (TFile::Exists(Nom)) TFile::Delete(Nom);
    RenommerFichier(MisDeCote, Nom);
  }
};

}  // namespace fichier_reseau

void LeverCreationFichierImpossible(const QString& ANomFichier, int32_t ACode) {
  throw EFCreateError(Format(FichierReseau_RS_CreationImpossible(), TFile::ExpandName(ANomFichier)), ACode);
}

TBinaryFormatter* FabriquerBinaryFormatterFichier(TStream* AFlux, bool APossedeFlux) {
  return NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, APossedeFlux, AFlux).release();
}

TFichierReseau::TFichierReseau(TStream* AFlux, TFabriqueFormateurFichier AFabrique)
    : TObjetInterfacable(true), FFabrique(AFabrique) {
  FFormateur = fichier_reseau::FormateurSurFlux(FFabrique, AFlux);
}

TFichierReseau::TFichierReseau(std::unique_ptr<TStream> AFlux, TFabriqueFormateurFichier AFabrique)
    : TObjetInterfacable(true), FFabrique(AFabrique) {
  FFormateur = fichier_reseau::FormateurPossedantFlux(FFabrique, std::move(AFlux));
}

TFichierReseau::TFichierReseau(const QString& ANomFichier, TypeModeOuvertureFichier AMode,
                               TFabriqueFormateurFichier AFabrique, bool ACreerSiAbsent, bool ARemplacer,
                               bool AReessai)
    : TObjetInterfacable(true), FFabrique(AFabrique) {
  OuvrirFichier(ANomFichier, AMode, ACreerSiAbsent, ARemplacer, AReessai);
}

TFichierReseau::TFichierReseau(TFichierReseau* ASource, const QString& ACible, TypeModeOuvertureFichier AMode,
                               bool ACreerSiAbsent, bool ARemplacer, bool AReessai,
                               TFabriqueFormateurFichier AFabrique)
    : TObjetInterfacable(true), FFabrique(AFabrique ? AFabrique : ASource->Fabrique()) {
  OuvrirFichier(ACible, AMode, ACreerSiAbsent, ARemplacer, AReessai);
  // A failed copy fails the constructor: the formatter (and the file it owns) goes.
  fichier_reseau::TGardeFormateur garde{FFormateur};
  TStream* source = ASource->Flux();
  // CopyFrom raises on a short copy (a full disk): no partial copy is answered as done.
  if (source->Size() > 0) Flux()->CopyFrom(*source, 0);
  garde.Garde = true;
}

TFichierReseau::~TFichierReseau() = default;

void TFichierReseau::OuvrirFichier(const QString& ANomFichier, TypeModeOuvertureFichier AMode, bool ACreerSiAbsent,
                                   bool ARemplacer, bool AReessai) {
  using namespace fichier_reseau;
  // With ARemplacer, the old file is set aside under a temporary name in its
  // folder until the new one is open: a crash in between leaves the old file
  // whole under that name, and a failure puts it back.
  QString misDeCote;
  if (TFile::Exists(ANomFichier)) {
    if (ARemplacer) {
      // A file another opening keeps from us is not replaced under it: the
      // sharing is asked first, as for an opening of the file itself.
      try {
        OuvrirFichierBase(ANomFichier, AMode, AReessai);
      } catch (const EFileStreamError& e) {
        LeverCreationFichierImpossible(ANomFichier, e.CodeErreur());
      }
      const QFileInfo info(ANomFichier);
      const QString extension = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
      misDeCote = info.absolutePath() + QStringLiteral("/") + TQSFactoryGUID::CreateGUID() + extension;
      if (!RenommerFichier(ANomFichier, misDeCote)) LeverCreationFichierImpossible(ANomFichier, errno);
      if (!CreerFichierVide(ANomFichier)) {
        const int code = errno;
        RenommerFichier(misDeCote, ANomFichier);
        LeverCreationFichierImpossible(ANomFichier, code);
      }
    }
  } else {
    if (!ACreerSiAbsent) LeverCreationFichierImpossible(ANomFichier, ENOENT);
    TDirectory::CreateDirectory(QFileInfo(ANomFichier).absolutePath());
    if (!CreerFichierVide(ANomFichier)) LeverCreationFichierImpossible(ANomFichier, errno);
  }
  TGardeFichierMisDeCote remettre{ANomFichier, misDeCote};
  TGardeFormateur garde{FFormateur};
  // The retry is bounded (OuvrirFichierBase): a file another keeps locked
  // ends in the opening's error instead of a wait without end.
  FFormateur = FormateurPossedantFlux(FFabrique, OuvrirFichierBase(ANomFichier, AMode, AReessai));
  if (!misDeCote.isEmpty() && !TFile::Delete(misDeCote)) LeverCreationFichierImpossible(ANomFichier, errno);
  garde.Garde = true;
  remettre.Garde = true;
}

bool TFichierReseau::EstValide() const {
  const TFileStream* fichier = FluxFichier();
  return fichier && fichier->EstValide();
}

IBinaryFormatter* TFichierReseau::FormateurBinaire() const { return FFormateur.get(); }

TStream* TFichierReseau::Flux() const { return FFormateur ? FFormateur->GetFlux() : nullptr; }

TFileStream* TFichierReseau::FluxFichier() const { return dynamic_cast<TFileStream*>(Flux()); }

bool TFichierReseau::QueryInterface(const TGUID& IID, void*& Obj) {
  if (FFormateur && (IID == IFormatter::IID || IID == IBinaryFormatter::IID || IID == IFormatterTypesSimples::IID))
    return FFormateur->QueryInterface(IID, Obj);
  return TObjetInterfacable::QueryInterface(IID, Obj);
}

KS_CLASSE_DEFINIE(TFichierReseau)

}  // namespace ks
