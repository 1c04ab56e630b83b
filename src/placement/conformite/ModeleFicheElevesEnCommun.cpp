/*
 * Turns the pairs of parts and their common students held by the data object into numbered lines,
 * cell states and texts for a screen, and sends clicks back to that object. Lines count from 1 and
 * row number 0 stands for nothing, so lookups chain without separate range checks: line to row,
 * row to record, null record to a neutral answer. AfficherMiseEnConformite drives a run: it
 * selects a line, hands itself to the modal function, during which the other methods answer the
 * widgets, then copies the results out. The free functions at the end run the conformity with such
 * a screen and word its outcome.
 */
#include "placement/conformite/ModeleFicheElevesEnCommun.h"

#include <utility>

#include "core/application/MessagesSimples.h"
#include "core/objects/ChainesRessources.h"
#include "model/base/BaseXiKS.h"

namespace ks {

// Each entry is read below through a function named FicheElevesEnCommun_RS_ plus the second
// argument. Singular and plural are whole separate phrases because the verb and the possessive
// change as well as the noun.
KS_CHAINE_RESSOURCE(FicheElevesEnCommun, ElevesConcernes, "Étudiants concernés")
KS_CHAINE_RESSOURCE(FicheElevesEnCommun, CoherenceAffectation,
                    "Pour respecter la cohérence de l'affectation des étudiants dans les TD:")
KS_CHAINE_RESSOURCE(FicheElevesEnCommun, NbCoursDepositionne, "cours a été dépositionné")
KS_CHAINE_RESSOURCE(FicheElevesEnCommun, NbCoursDepositionnes, "cours ont été dépositionnés")
KS_CHAINE_RESSOURCE(FicheElevesEnCommun, NbCoursModifie, "cours a eu son contenu modifié")
KS_CHAINE_RESSOURCE(FicheElevesEnCommun, NbCoursModifies, "cours ont eu leur contenu modifié")
KS_CHAINE_RESSOURCE(FicheElevesEnCommun, NbGroupeModifie, "groupe a eu son contenu modifié")
KS_CHAINE_RESSOURCE(FicheElevesEnCommun, NbGroupesModifies, "groupes ont eu leur contenu modifié")

QString NomImageLien(TypeImageLien AImage) {
  // No default case, so a compiler that warns on unhandled enumerators can point here when one is
  // added; the return after the switch covers values outside the enumeration.
  switch (AImage) {
    case TypeImageLien::Aucune: return {};
    case TypeImageLien::LienAutoNoir: return QStringLiteral("LienAutoNoir");
    case TypeImageLien::LienAutoGris: return QStringLiteral("LienAutoGris");
    case TypeImageLien::LienManuel: return QStringLiteral("LienManuel");
    case TypeImageLien::LienManuelEtAutoNoir: return QStringLiteral("LienManuel+AutoNoir");
    case TypeImageLien::LienManuelEtAutoGris: return QStringLiteral("LienManuel+AutoGris");
  }
  return {};
}

// The function is kept and called once per AfficherMiseEnConformite. An empty one is accepted and
// makes the run count as cancelled.
TModeleFicheElevesEnCommun::TModeleFicheElevesEnCommun(
    std::function<bool(TModeleFicheElevesEnCommun&)> AExecuterModal)
    : FExecuterModal(std::move(AExecuterModal)) {}

void TModeleFicheElevesEnCommun::AfficherMiseEnConformite(TypeResultMiseEnConformite& AResultat) {
  AResultat.Init();
  // Drops the refusal of an earlier run, since the model may be shown more than once.
  FRefus.clear();
  // The first pair under the first heading.
  FLigneSelectionnee = 0;
  SelectionnerLigne(2);
  const bool valide = FExecuterModal && FExecuterModal(*this);
  // Read only after the modal run, because Valider works on the data object during it; that object
  // must therefore still be alive here. The figures are copied after a cancel too, so callers must
  // look at AActionAnnulee to know how the screen closed.
  if (FDonnees) {
    AResultat.ANombreCoursDepositionnes = FDonnees->NbCoursDepositionnes;
    AResultat.ANombreCoursModifies = uint32_t(FDonnees->NbCoursModifies);
    AResultat.ANombreGroupesModifies = uint32_t(FDonnees->NbGroupesModifies);
    AResultat.AListeCoursAExtraire = FDonnees->LstCoursAExt;
    AResultat.AListeGroupeAExtraire = FDonnees->LstGroupeAExt;
  }
  AResultat.AActionAnnulee = !valide;
}

int32_t TModeleFicheElevesEnCommun::NombreLignesParties() const {
  return FDonnees ? FDonnees->NombreElementPartieEleveEnCommun() : 0;
}

uint32_t TModeleFicheElevesEnCommun::PartieDeLigne(int32_t ALigne) const {
  if (!FDonnees || ALigne < 1 || ALigne > NombreLignesParties()) return 0;
  return FDonnees->PartiesDansOrdreAffichage()[std::size_t(ALigne - 1)];
}

bool TModeleFicheElevesEnCommun::LigneSelectionnable(int32_t ALigne) const {
  const TypePartieEleveEnCommun* p = FDonnees ? FDonnees->PartieEleveEnCommun(PartieDeLigne(ALigne)) : nullptr;
  // EstUneClasse marks the heading lines; they sit in the same display order as the pairs and so
  // use up line numbers.
  return p && !p->EstUneClasse;
}

bool TModeleFicheElevesEnCommun::SelectionnerLigne(int32_t ALigne) {
  // A refusal leaves the previous selection and its student list as they were.
  if (!LigneSelectionnable(ALigne)) return false;
  FLigneSelectionnee = ALigne;
  InitialiserAffichageListeEleveEnCommun();
  return true;
}

void TModeleFicheElevesEnCommun::DeselectionnerLigne() {
  FLigneSelectionnee = 0;
  InitialiserAffichageListeEleveEnCommun();
}

// Must follow every change of FLigneSelectionnee, since the student lines are read from FEleves
// and not looked up again.
void TModeleFicheElevesEnCommun::InitialiserAffichageListeEleveEnCommun() {
  const uint32_t partie = PartieDeLigne(FLigneSelectionnee);
  // A non-zero row implies FDonnees is set, as PartieDeLigne answers 0 without it; hence no second
  // null test.
  FEleves = partie != 0 ? FDonnees->ElevesDePartie(partie) : std::vector<uint32_t>{};
}

QString TModeleFicheElevesEnCommun::HintPartie(int32_t ALigne, int32_t ACote) const {
  const TypePartieEleveEnCommun* p = FDonnees ? FDonnees->PartieEleveEnCommun(PartieDeLigne(ALigne)) : nullptr;
  if (!p) return {};
  return ACote == 1 ? p->StrNomPartie1 : ACote == 2 ? p->StrNomPartie2 : QString();
}

TypeImageLien TModeleFicheElevesEnCommun::ImageLien(int32_t ALigne) const {
  const TypePartieEleveEnCommun* p = FDonnees ? FDonnees->PartieEleveEnCommun(PartieDeLigne(ALigne)) : nullptr;
  // Headings carry no link, so their EtatDuLien is not read.
  if (!p || p->EstUneClasse) return TypeImageLien::Aucune;
  switch (p->EtatDuLien) {
    case TypeEtatDuLien::Rien: return TypeImageLien::Aucune;
    case TypeEtatDuLien::Main: return TypeImageLien::LienManuel;
    case TypeEtatDuLien::BonhommeNoir: return TypeImageLien::LienAutoNoir;
    case TypeEtatDuLien::BonhommeGris: return TypeImageLien::LienAutoGris;
    case TypeEtatDuLien::MainEtBonhommeNoir: return TypeImageLien::LienManuelEtAutoNoir;
    case TypeEtatDuLien::MainEtBonhommeGris: return TypeImageLien::LienManuelEtAutoGris;
  }
  return TypeImageLien::Aucune;
}

bool TModeleFicheElevesEnCommun::FondNonEditableLien(int32_t ALigne) const {
  const TypePartieEleveEnCommun* p = FDonnees ? FDonnees->PartieEleveEnCommun(PartieDeLigne(ALigne)) : nullptr;
  // Mirrors CliquerLien: the background is non-editable where a click has nothing to take away or
  // give back. A change to one of the two methods needs the same change in the other.
  if (!p || p->EstUneClasse) return false;
  switch (p->EtatDuLien) {
    // An empty cell stays editable if the pair started with a manual link, because a click
    // restores it.
    case TypeEtatDuLien::Rien: return !EtatAvecLienManuel(p->EtatDuLienDepart);
    // Same state as at the start means there was no manual link to remove. If the start was
    // MainEtBonhommeNoir, the user has removed the manual part and can still put it back.
    case TypeEtatDuLien::BonhommeNoir: return p->EtatDuLienDepart == TypeEtatDuLien::BonhommeNoir;
    case TypeEtatDuLien::BonhommeGris: return p->EtatDuLienDepart == TypeEtatDuLien::BonhommeGris;
    default: return false;
  }
}

void TModeleFicheElevesEnCommun::CliquerLien(int32_t ALigne) {
  const uint32_t partie = PartieDeLigne(ALigne);
  const TypePartieEleveEnCommun* p = FDonnees ? FDonnees->PartieEleveEnCommun(partie) : nullptr;
  if (!p || p->EstUneClasse) return;
  // Removing the manual link keeps the automatic part: MainEtBonhommeNoir becomes BonhommeNoir,
  // and a second click falls to the default case, which restores MainEtBonhommeNoir from
  // EtatDuLienDepart.
  switch (p->EtatDuLien) {
    case TypeEtatDuLien::Main: FDonnees->SetEtatDuLien(partie, TypeEtatDuLien::Rien); break;
    case TypeEtatDuLien::MainEtBonhommeNoir: FDonnees->SetEtatDuLien(partie, TypeEtatDuLien::BonhommeNoir); break;
    case TypeEtatDuLien::MainEtBonhommeGris: FDonnees->SetEtatDuLien(partie, TypeEtatDuLien::BonhommeGris); break;
    default:
      // Without a manual link at the start the click does nothing, so this cell cannot create a
      // new one.
      if (EtatAvecLienManuel(p->EtatDuLienDepart)) FDonnees->SetEtatDuLien(partie, p->EtatDuLienDepart);
      break;
  }
}

QString TModeleFicheElevesEnCommun::TitreEleveConcerne() const {
  const uint32_t partie = PartieDeLigne(FLigneSelectionnee);
  // Also protects the uses of FDonnees below, which is set whenever the row is non-zero.
  if (partie == 0) return {};
  return FicheElevesEnCommun_RS_ElevesConcernes() + QStringLiteral(" : ") +
         QString::number(FDonnees->NombreElevesCommunPourLaPartieNumero(partie)) + u'/' +
         QString::number(FDonnees->NombreElementsTableElevesEnCommunPourPartieNumero(partie));
}

QString TModeleFicheElevesEnCommun::LibellePartieSelectionnee(int32_t ACote) const {
  const TypePartieEleveEnCommun* p =
      FDonnees ? FDonnees->PartieEleveEnCommun(PartieDeLigne(FLigneSelectionnee)) : nullptr;
  // The side is checked here because the choice below would take any value other than 1 for part
  // 2.
  if (!p || (ACote != 1 && ACote != 2)) return {};
  const TypeParametresAffichage options{TypeParametreAffichage::PAI_Diplome, TypeParametreAffichage::PAI_NomTDOpt,
                                        TypeParametreAffichage::PAI_NomDiplome};
  return FDonnees->BaseXi().RequetesVisu().Classe->Libelle(ACote == 1 ? p->NumeroPartie1 : p->NumeroPartie2, options,
                                                           QStringLiteral(" - "));
}

uint32_t TModeleFicheElevesEnCommun::EleveDeLigne(int32_t ALigne) const {
  return ALigne >= 1 && ALigne <= NombreLignesEleves() ? FEleves[std::size_t(ALigne - 1)] : 0;
}

bool TModeleFicheElevesEnCommun::CocheVisible(int32_t ALigne, int32_t ACote) const {
  const TypeEleveEnCommun* e = FDonnees ? FDonnees->EleveEnCommun(EleveDeLigne(ALigne)) : nullptr;
  if (!e) return false;
  const uint32_t bit = ACote == 1 ? cCochePartie1 : cCochePartie2;
  // A student in one part only is ticked on that side, whatever the edits say.
  if (e->EtatCoches == bit) return true;
  // For a student in both parts the edited ticks decide: if EtatCochesEdites keeps only the part 1
  // bit, column 1 is ticked and column 2 is empty, though EtatCoches still holds both.
  return e->EtatCoches == cCochesDeuxParties && (e->EtatCochesEdites & bit) != 0;
}

void TModeleFicheElevesEnCommun::CliquerPresence(int32_t ALigne, int32_t ACote) {
  const uint32_t eleve = EleveDeLigne(ALigne);
  const TypeEleveEnCommun* e = FDonnees ? FDonnees->EleveEnCommun(eleve) : nullptr;
  // Only students found in both parts can be edited; the single tick of the others does not react
  // to clicks.
  if (!e || e->EtatCoches != cCochesDeuxParties || (ACote != 1 && ACote != 2)) return;
  FDonnees->ModifierRelationElevePartie(PartieDeLigne(FLigneSelectionnee), eleve, ACote);
}

bool TModeleFicheElevesEnCommun::Valider(IFenetreAttenteConformite* AFenetreAttente) {
  // With no data there is nothing to apply, and true lets the screen close with OK.
  if (!FDonnees) return true;
  if (AFenetreAttente) AFenetreAttente->Afficher();
  try {
    // An empty text means accepted. The result is stored for Refus, which the screen reads when
    // this method answers false.
    FRefus = FDonnees->Valider();
  } catch (...) {
    // The waiting window is hidden on the exception path as well, otherwise it would stay up while
    // the error travels to the caller.
    if (AFenetreAttente) AFenetreAttente->Masquer();
    throw;
  }
  if (AFenetreAttente) AFenetreAttente->Masquer();
  return FRefus.isEmpty();
}

// ---------------------------------------------------------------------------

QString TexteBilanMiseEnConformite(const TypeResultMiseEnConformite& AResultat) {
  // One count with its two wordings; the table below fixes the order of the summary lines.
  struct Ligne {
    uint32_t Nombre;
    QString Singulier;
    QString Pluriel;
  };
  const Ligne lignes[] = {
      {AResultat.ANombreCoursDepositionnes, FicheElevesEnCommun_RS_NbCoursDepositionne(),
       FicheElevesEnCommun_RS_NbCoursDepositionnes()},
      {AResultat.ANombreCoursModifies, FicheElevesEnCommun_RS_NbCoursModifie(),
       FicheElevesEnCommun_RS_NbCoursModifies()},
      {AResultat.ANombreGroupesModifies, FicheElevesEnCommun_RS_NbGroupeModifie(),
       FicheElevesEnCommun_RS_NbGroupesModifies()},
  };
  QString texte;
  for (const Ligne& l : lignes) {
    // Zero counts are left out. With counts 1, 0 and 3, the text has two lines, "1 cours a été
    // dépositionné" and "3 groupes ont eu leur contenu modifié".
    if (l.Nombre == 0) continue;
    texte += QStringLiteral("    - ") + QString::number(l.Nombre) + u' ' + (l.Nombre == 1 ? l.Singulier : l.Pluriel) +
             QStringLiteral("\r\n");
  }
  // The heading is added only once a line exists, so an empty result tells the caller that there
  // is nothing to show.
  if (texte.isEmpty()) return {};
  return FicheElevesEnCommun_RS_CoherenceAffectation() + QStringLiteral("\r\n\r\n") + texte;
}

void AfficherBilanMiseEnConformite(const TypeResultMiseEnConformite& AResultat) {
  const QString texte = TexteBilanMiseEnConformite(AResultat);
  if (!texte.isEmpty()) AfficherErreurSansTitre(texte);
}

bool MettreEnConformiteElevesEnCommunAvecFiche(TBaseXiKS& ABaseXi, std::span<const uint32_t> ATabClasses,
                                               bool AUniquementPromoDuTableau, bool AUniquementLiensAuto,
                                               TypeResultMiseEnConformite& AResultat, IFicheElevesEnCommuns& AFiche,
                                               IFenetreAttenteConformite* AFenetreAttente) {
  return MettreEnConformiteElevesEnCommun(ABaseXi, ATabClasses, &AFiche, AUniquementPromoDuTableau,
                                          AUniquementLiensAuto, AResultat, AFenetreAttente);
}

bool MettreEnConformiteElevesEnCommunAvecBilan(TBaseXiKS& ABaseXi, std::span<const uint32_t> ATabClasses,
                                               bool AUniquementPromoDuTableau, bool AUniquementLiensAuto,
                                               bool& AModifie, IFicheElevesEnCommuns& AFiche,
                                               IFenetreAttenteConformite* AFenetreAttente) {
  TypeResultMiseEnConformite resultat;
  resultat.Init();
  // The returned value, whether conflicts were found, is dropped: this function reports changes
  // through AModifie and cancellation through its own result.
  MettreEnConformiteElevesEnCommunAvecFiche(ABaseXi, ATabClasses, AUniquementPromoDuTableau, AUniquementLiensAuto,
                                            resultat, AFiche, AFenetreAttente);
  AModifie = resultat.ANombreCoursDepositionnes > 0 || resultat.ANombreGroupesModifies > 0 ||
             resultat.ANombreCoursModifies > 0;
  AfficherBilanMiseEnConformite(resultat);
  // The two lists do not leave this function; a caller that needs them has to use
  // MettreEnConformiteElevesEnCommunAvecFiche and its AResultat.
  resultat.AListeCoursAExtraire.Clear();
  resultat.AListeGroupeAExtraire.Clear();
  return !resultat.AActionAnnulee;
}

}  // namespace ks
