/*
 * Answers a peer's fingerprints with the pieces of the base file it lacks, or with the whole base
 * when that cannot be done. FabriquerFluxMinimal is the way in and calls ReconstruireSquelette
 * when no skeleton of the asked base is at hand. FSquelette and FBase go together: the skeleton
 * describes the file of the base being followed, and SurEvenementNetBase drops it on each event
 * that base sends. Failures on the reduced path are absorbed and lead to the whole stream.
 */
#include "network/flux/SqueletteNetBase.h"

#include <utility>
#include <vector>

#include "core/application/InvocateursMultiples.h"
#include "core/diagnostics/Traces.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "database/formats/InterfacesFichierNetBase.h"
#include "database/formats/NetDatabaseFormatter.h"
#include "database/formats/NetFormatter.h"
#include "database/formats/SqueletteNetFichier.h"
#include "database/netbase/NetBase.h"

namespace ks {

KS_CHAINE_RESSOURCE(SqueletteNetBase, TaillesEmpreintesDifferentes, "Tailles empreintes client et serveur différentes")

namespace {

using TGenreSqueletteSNB = TypeGenreElementSquelette;

// QByteArray copies the bytes here, so the result outlives the local stream it is made from.
QByteArray OctetsFluxSNB(TMemoryStream& AFlux) {
  return QByteArray(reinterpret_cast<const char*>(AFlux.Memory()), qsizetype(AFlux.Size()));
}

// The formatter of ABase's open file (nil when the file is not open or has
// no skeleton operations); AFormateur holds it.
Ptr<INetFormatterMonoFichier> FormateurMonoFichierSNB(TNetBase* ABase, Detenu<TNetFormatter>& AFormateur) {
  IFichierNetBase* fichier = ABase->GetFichierNetBase();
  IListeNetFormatterClass* liste = ABase->ListeNetFormatterClass();
  if (!fichier || !liste || !fichier->GetFichierOuvert()) return nullptr;
  const TNetFormatterClass* classe = liste->ReconnaitreFichierNetBase(fichier);
  if (!classe) return nullptr;
  AFormateur = classe->CreerSurFichier(fichier);
  // A formatter without the single-file operations gives nil here although AFormateur is set, so
  // callers test the returned pointer and not the holder.
  return AFormateur ? Supports<INetFormatterMonoFichier>(AFormateur.get()) : nullptr;
}

}  // namespace

TGestionSqueletteNetBase::TGestionSqueletteNetBase()
    : TObjetInterfacable(true),
      FDecoupeur(Nouveau<TDecoupeurDonneesBrutesStandard>(TDecoupeurDonneesBrutesStandard::TailleBlocServeur)) {}

// Unsubscribes, since the base may live longer and would otherwise call a destroyed object.
TGestionSqueletteNetBase::~TGestionSqueletteNetBase() { SuivreBase(nullptr); }

void TGestionSqueletteNetBase::SuivreBase(TNetBase* ABase) {
  // Following the same base twice would subscribe twice.
  if (FBase == ABase) return;
  const auto methode = Methode<&TGestionSqueletteNetBase::SurEvenementNetBase>(this);
  // The old base is left before FBase is overwritten, as FBase is the only way back to its
  // subscription.
  if (FBase) InvocateurEvenementNetBase(FBase->Gestionnaire()).Enlever(methode);
  FBase = ABase;
  if (FBase) InvocateurEvenementNetBase(FBase->Gestionnaire()).Ajouter(methode);
}

void TGestionSqueletteNetBase::SurEvenementNetBase(TNetBase* ABase, TypeEvenementNetBase AEvenement) {
  // Whatever happened to the file, the skeleton may no longer describe it.
  FSquelette.reset();
  // The base is not owned: kept after its end, FBase would dangle and the next SuivreBase would go
  // through it.
  if (AEvenement == TypeEvenementNetBase::evt_DestructionBase && ABase == FBase) SuivreBase(nullptr);
}

void TGestionSqueletteNetBase::ReconstruireSquelette(TNetBase* ABase) {
  FSquelette.reset();
  // Subscribed before the file is read, and kept even if no skeleton comes out of it. A null base
  // only ends the following.
  SuivreBase(ABase);
  if (!ABase) return;
  try {
    Detenu<TNetFormatter> formateur;
    if (Ptr<INetFormatterMonoFichier> monoFichier = FormateurMonoFichierSNB(ABase, formateur))
      FSquelette = monoFichier->FabriquerSquelette(FDecoupeur.get());
  } catch (const Exception&) {
    // A file that cannot be read has no skeleton: whole streams only.
    FSquelette.reset();
  }
}

QByteArray TGestionSqueletteNetBase::FabriquerFluxMinimal(TNetBase* ABase, const QByteArray& AEmpreintes,
                                                          const QStringList& AFiltres, TCustomTraceur* ATrace,
                                                          bool& AComplet) {
  // Stays true on every path but one: it turns false just before the reduced stream is returned. A
  // null base gives empty bytes, told complete.
  AComplet = true;
  if (!ABase) return {};
  if (!AEmpreintes.isEmpty()) {
    // A file that gave no skeleton is tried again at each request that brings fingerprints.
    if (FBase != ABase || !FSquelette) ReconstruireSquelette(ABase);
    try {
      Detenu<TNetFormatter> serveur;
      // The skeleton is cached but the formatter is not: each request opens its own on the file.
      const Ptr<INetFormatterMonoFichier> monoFichier = FSquelette ? FormateurMonoFichierSNB(ABase, serveur) : nullptr;
      if (monoFichier) {
        TMemoryStream source(std::vector<uint8_t>(AEmpreintes.begin(), AEmpreintes.end()));
        Detenu<TBinaryFormatter> lecteur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &source);
        int32_t tailleEmpreinte = 0;
        const std::vector<TypeEmpreinteElementSquelette> empreintes =
            TUtilitairesSqueletteNetFichier::DeserialiserEmpreintes(lecteur.get(), tailleEmpreinte);
        // Fingerprints of different sizes cannot be compared. A peer sending 20-byte ones against
        // 32-byte SHA-256 gets the trace below and the whole stream; an empty list gets the whole
        // stream without a trace.
        if (!empreintes.empty() && tailleEmpreinte == FSquelette->FTailleEmpreinte) {
          TMemoryStream entete;
          {
            // The inner scope ends this formatter before the head it wrote is passed on.
            Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &entete);
            monoFichier->EcrireDepuisSquelette(*FSquelette, f.get(),
                                               {TGenreSqueletteSNB::GES_EnteteNetFichier,
                                                TGenreSqueletteSNB::GES_EnteteNetBase},
                                               AFiltres);
          }
          TMemoryStream reduit;
          Detenu<TBinaryFormatter> cible = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &reduit);
          // On false, whatever reached reduit is dropped and the whole stream is built in its own
          // buffer, so the two never mix.
          if (TUtilitairesSqueletteNetFichier::FabriquerFluxMinimal(cible.get(), serveur.get(), *FSquelette, empreintes,
                                                                    AFiltres, &entete, ATrace)) {
            AComplet = false;
            return OctetsFluxSNB(reduit);
          }
        } else if (!empreintes.empty()) {
          TTraceSimple::FormatterEtTracer(QStringLiteral("Reseau"),
                                          SqueletteNetBase_RS_TaillesEmpreintesDifferentes(), {}, 3);
          if (ATrace) ATrace->TracerChaine(SqueletteNetBase_RS_TaillesEmpreintesDifferentes());
        }
      }
    } catch (const Exception&) {
      // The whole stream follows.
    }
  }
  // The whole base, the filtered items left out.
  TMemoryStream entier;
  // Outside the try block: a failure here has no fallback left and goes to the caller.
  EcrireFluxMonoFichier(ABase, AFiltres, &entier);
  return OctetsFluxSNB(entier);
}

KS_CLASSE_DEFINIE(TGestionSqueletteNetBase)

}  // namespace ks
