// Fuzz target of the parameter sets' readers: the first byte chooses the set
// (FuzzJeuxParametresKS, modulo their number); the rollback image of that set
// is read from the bytes that follow, then whatever remains is replayed as a
// block of "MP" commands on a base that holds both sets. Checks: what is read
// writes back to bytes that a fresh set reads and writes again the same; the
// replay answers an error exactly when the base ends marked for
// verification; a grid that was sound after the image stays sound.
#include <iterator>
#include <vector>

#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "core/testing/FormateursTest.h"
#include "core/testing/Fuzz.h"
#include "model/parametres/ParametresKS_ArchivageSauvegarde.h"
#include "model/parametres/ParametresKS_Exports.h"
#include "model/parametres/ParametresKS_Imports.h"
#include "model/parametres/ParametresKS_NotationStatut.h"
#include "model/parametres/ParametresKS_ProprietesTraduction.h"
#include "model/testing/ParametresKSEssai.h"

using namespace ks;

namespace {

// The rollback image of ASet, as its transactions keep it.
QByteArray ImageRollbackFuzz(TParametresBase& ASet) {
  test::Banc<TBinaryFormatter> banc;
  TFSRollbackTransaction::Class().SerialiserObjet(ASet.AsIInterface(), banc.formateur);
  // The bytes are copied here because the stream that owns them disappears with the bench on
  // return.
  return QByteArray(reinterpret_cast<const char*>(banc.flux->Memory()), qsizetype(banc.flux->Size()));
}

// Reads AOctets as the rollback image of ASet; the bytes read, -1 when the read raised.
int64_t LireImageRollbackFuzz(TParametresBase& ASet, const QByteArray& AOctets) {
  test::Banc<TBinaryFormatter> banc;
  banc.Charger(AOctets);
  try {
    TFSRollbackTransaction::Class().DeserialiserObjet(ASet.AsIInterface(), banc.formateur);
  } catch (const Exception&) {
    // Only the program's own exceptions count as a refusal of the input; anything else goes
    // through and stops the fuzzer. The set may have been partly filled by then.
    return -1;
  }
  // The position after the read is the length consumed; bytes left over are no error, since the
  // caller replays them.
  return banc.flux->Position();
}

// The sets the first byte chooses from.
constexpr TypeParametresKS FuzzJeuxParametresKS[] = {
    TypeParametresKS::pkTemps,         TypeParametresKS::pkConfiguration,   TypeParametresKS::pkArchivage,
    TypeParametresKS::pkSauvegarde,    TypeParametresKS::pkSauvegardeMonoposte, TypeParametresKS::pkExportICAL,
    TypeParametresKS::pkExportVelmara, TypeParametresKS::pkExportSQL,       TypeParametresKS::pkExportTexte,
    TypeParametresKS::pkImportSQL,     TypeParametresKS::pkImportTexte,     TypeParametresKS::pkNotation,
    TypeParametresKS::pkStatutProfesseur, TypeParametresKS::pkProprietes, TypeParametresKS::pkModificationTraduction,
    TypeParametresKS::pkLibelleHeure,  TypeParametresKS::pkDemiPension,     TypeParametresKS::pkIndispoParDefaut,
    TypeParametresKS::pkLibelleSequence, TypeParametresKS::pkSite};

// A few changes of the set of ASlot, for the seeds.
void ModifierPourGraineFuzz(test::CoteParametresKS& ACote, TypeParametresKS ASlot) {
  using enum TypeParametresKS;
  // Values must differ from those of a new base, since a setter that sees no change records
  // nothing and the seed would lack its command.
  switch (ASlot) {
    case pkTemps:
      ACote.Temps()->SetPremiereDate(45369.0);
      // The grid stays sound after each step: 40 places with 10 hours, then 40 with 8, that is 5
      // places an hour.
      ACote.Temps()->SetPlacesParJour(40);
      ACote.Temps()->SetHeuresParJour(8);
      break;
    case pkConfiguration:
      ACote.Configuration()->SetDeviseCoutHoraire(TypeDevise::DCH_Dollar);
      ACote.Configuration()->SetIndicatifSMSDefaut(QStringLiteral("+41"));
      ACote.Configuration()->SetGestionParEleves(false);
      break;
    case pkArchivage: {
      auto* a = ACote.Jeu<TParametresArchivage>(ASlot);
      a->SetOptionsArchivage({TypeOptionArchivage::oaAChaqueOuverture});
      a->SetRepertoireArchivage(QStringLiteral("/srv/a"));
      a->SetHeureArchivage(0.25);
      break;
    }
    case pkSauvegarde:
    case pkSauvegardeMonoposte: {
      // Both slots hold the same class, so ASlot alone decides which of the two sets is changed.
      auto* s = ACote.Jeu<TParametresCPSauvegarde>(ASlot);
      s->SetFrequenceSauvegarde(6);
      s->SetDateDerniereSauvegarde(45000.5);
      break;
    }
    case pkExportICAL: {
      auto* e = ACote.Jeu<TParametresExportICAL>(ASlot);
      e->SetHeure(TypeGenreRessourceImp::SalleImp, 0.5);
      e->SetFrequence(TypeGenreRessourceImp::AucunImp, TypeFrequenceImportExport::FE_HeureFixe);
      break;
    }
    case pkExportVelmara:
      ACote.Jeu<TParametresExportVelmara>(ASlot)->SetGestionGroupe(TypeGestionGroupeExportVersVelmara::GGEP_Suppression);
      break;
    case pkExportSQL:
      ACote.Jeu<TParametresExportSQL>(ASlot)->SetEncodage(TypeEncodageFichier::TEF_Unicode);
      ACote.Jeu<TParametresExportSQL>(ASlot)->SetNomFichier(QStringLiteral("x.sql"));
      break;
    case pkExportTexte:
      ACote.Jeu<TParametresExportTexte>(ASlot)->SetNomFormat(TypeExportAsciiAutomatique::teaStage, QStringLiteral("f"));
      break;
    case pkImportSQL:
      ACote.Jeu<TParametresImportSQL>(ASlot)->SetIntervalle(TypeImportAsciiAutomatique::tiaLienTDOptions, 3);
      break;
    case pkImportTexte:
      ACote.Jeu<TParametresImportTexte>(ASlot)->SetActif(TypeImportAsciiAutomatique::tiaStage, true);
      break;
    case pkNotation: ACote.Jeu<TParametresNotation>(ASlot)->SetHintRattrapage(QStringLiteral("h")); break;
    case pkStatutProfesseur: ACote.Jeu<TParametresStatutProfesseur>(ASlot)->SetMaxHSA(12); break;
    case pkProprietes:
      ACote.Jeu<TParametresProprietes>(ASlot)->SetOptionsVS({TypeOptionVS::OVS_VieScolaire});
      break;
    case pkModificationTraduction:
      ACote.Jeu<TParametresModificationTraduction>(ASlot)->SetAvecRemplacement(false);
      break;
    case pkLibelleHeure:
      ACote.LibelleHeure()->SetHoraire(TypePositionPlage::H_Fin, 144, QStringLiteral("23h59"));
      ACote.LibelleHeure()->SetVisibleEcranPlanning(TypePositionPlage::H_Debut, 1, true);
      break;
    case pkDemiPension:
      ACote.DemiPension()->SetPausePlace(4, 13);
      ACote.DemiPension()->SetPauseActive(4, true);
      ACote.DemiPension()->SetGenresRessources(TypeGenresRessourcesEx());
      break;
    // 119 is the last place of the default week, 6 days of 20 places numbered from 0.
    case pkIndispoParDefaut: ACote.IndispoParDefaut()->SetVoeuParDefautClasse({1, 2, 119}); break;
    case pkLibelleSequence:
      ACote.LibelleSequence()->SetHoraire(23, QStringLiteral("S24"));
      ACote.LibelleSequence()->SetVisibleImpressionPlanning(0, false);
      break;
    case pkSite:
      ACote.Site()->SetGenreActivation(TypeGenreActivation::SurPauses);
      ACote.Site()->SetMaxChangementsHebdo(TypeGenreRessourceSite::grsEleve, 5);
      break;
    // A slot added to the list without a case here still gets a seed, made of its image alone.
    default: break;
  }
}

}  // namespace

KS_FUZZ(ParametresKS) {
  // Without a first byte there is no set to choose, and Taille - 1 below would wrap around if the
  // size is unsigned.
  if (Taille == 0) return;
  test::CoteParametresKS cote;
  cote.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
  const TypeParametresKS slot = FuzzJeuxParametresKS[Donnees[0] % std::size(FuzzJeuxParametresKS)];
  TParametresBase& set = *cote.base->Parametres(slot);
  const QByteArray octets = fuzz::Octets(Donnees + 1, Taille - 1);
  const int64_t lus = LireImageRollbackFuzz(set, octets);
  // A refused image leaves no known point from which to read commands, so the run ends there.
  if (lus < 0) return;

  const QByteArray image = ImageRollbackFuzz(set);
  test::CoteParametresKS relu;
  TParametresBase& autre = *relu.base->Parametres(slot);
  // The second base is not initialised, so equal bytes can come only from the image. The
  // comparison is with the image written back and not with the input, which leaves a reader free
  // to normalise what it accepts; every byte must be consumed.
  KS_FUZZ_VERIFIER(LireImageRollbackFuzz(autre, image) == image.size());
  KS_FUZZ_VERIFIER(ImageRollbackFuzz(autre) == image);

  // Measured between the image and the replay: an image of pkTemps may itself carry an unsound
  // grid, and then the replay has nothing to preserve. The grid is looked at whatever the slot, as
  // commands name their own set.
  const bool grilleSaine =
      GrilleTempsValide(cote.Temps()->GetPlacesParJour(), cote.Temps()->GetHeuresParJour());
  // For pkTemps the image takes 37 bytes, 33 for the set and 4 for the working days, so the
  // commands start at offset 37 of octets.
  const QByteArray reste = octets.mid(qsizetype(lus));
  Ptr<IResultat> erreurs = cote.lecteur->LireCommandes(TByteDynArray(reste.begin(), reste.end()));
  KS_FUZZ_VERIFIER(bool(erreurs) == cote.base->MarqueePourVerification());
  if (grilleSaine)
    KS_FUZZ_VERIFIER(GrilleTempsValide(cote.Temps()->GetPlacesParJour(), cote.Temps()->GetHeuresParJour()));
  const QByteArray apres = ImageRollbackFuzz(set);
  // The same second set is read again over its earlier content, so the reader must replace old
  // values and not add to them.
  KS_FUZZ_VERIFIER(LireImageRollbackFuzz(autre, apres) == apres.size());
  KS_FUZZ_VERIFIER(ImageRollbackFuzz(autre) == apres);
}

KS_FUZZ_GRAINES(ParametresKS) {
  for (std::size_t i = 0; i < std::size(FuzzJeuxParametresKS); ++i) {
    const TypeParametresKS slot = FuzzJeuxParametresKS[i];
    test::CoteParametresKS serveur;
    serveur.base->InitialiserParametresNouvelleBase(ParametresCreationParDefaut());
    TParametresBase& set = *serveur.base->Parametres(slot);
    // The index is below the number of sets, so the modulo gives back exactly this slot.
    QByteArray graine(1, char(i));
    // The image is taken before the changes. Taken after, it would already hold the new values,
    // and the replayed setters would find nothing to do.
    graine += ImageRollbackFuzz(set);
    ModifierPourGraineFuzz(serveur, slot);
    for (const auto& m : serveur.Modifications(slot)) {
      // The command is a temporary that lives until the end of this statement, long enough for its
      // bytes to be written. Commands are appended in the order recorded, which is the order of
      // their replay.
      const TByteDynArray o = serveur.Octets(serveur.Commande(m, test::NomBlocParametresKS(slot)).get());
      graine.append(reinterpret_cast<const char*>(o.data()), qsizetype(o.size()));
    }
    Graines.append(graine);
  }
}
