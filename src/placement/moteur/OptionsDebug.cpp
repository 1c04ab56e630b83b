/*
 * Holds the process-wide debug record and ties each of its fields to an option of the page. The
 * page keeps no list of its own here: BindOptions hands Bind a name, the live field, its default
 * and a description, and passes the mode through unchanged. The rest of the program reads the
 * record directly, so what the page writes through these bindings is what the engine sees.
 */
#include "placement/moteur/OptionsDebug.h"

#include <QString>

namespace ks {

// The member initialisers are constants, so the record already holds its defaults before any
// start-up code runs, even without a call to InitialiserOptionsDebug.
TypeOptionsDebug OptionsDebug;

// Copies the whole structure, so a field added to TypeOptionsDebug is reset here with no further
// change.
void InitialiserOptionsDebug() { OptionsDebug = OptionsDebugParDefaut; }

// The page name also forms the start of the saved file's name, so changing it changes which file
// is looked for.
TOptionsWrapperDebug::TOptionsWrapperDebug() { FNomOptions = QStringLiteral("Options KS Debug"); }

// One list serves every mode, so an option is described in one place. A new field of the record
// needs its own Bind here to appear on the page, and a row in the table of the page's test, which
// checks the number of options.
void TOptionsWrapperDebug::BindOptions(TypeModeLiaison AMode) {
  TypeOptionsDebug& v = OptionsDebug;
  // Defaults come from the constant and not from v, whose values may already have been changed
  // when the page is bound.
  const TypeOptionsDebug& d = OptionsDebugParDefaut;
  // The first argument is the option's identifier on the page, the text by which it is looked up;
  // the field's own name plays no part in that.
  Bind(QStringLiteral("NumeroCoursDansColonne"), v.NumeroCoursDansColonne, d.NumeroCoursDansColonne,
       QStringLiteral("Active une colonne dans la liste avec le numéro du cours"), AMode);
  Bind(QStringLiteral("NumeroCoursDansBloc"), v.NumeroCoursDansBloc, d.NumeroCoursDansBloc,
       QStringLiteral("Ajoute dans chaque bloc le numéro du cours"), AMode);
  Bind(QStringLiteral("NumeroCoursDansFicheCours"), v.NumeroCoursDansFicheCours, d.NumeroCoursDansFicheCours,
       QStringLiteral("Ajoute le numéro du cours et la place du gabarit dans le titre de la fiche cours"), AMode);
  Bind(QStringLiteral("AvecColonnesNbLiensEtNbTD"), v.AvecColonnesNbLiensEtNbTD, d.AvecColonnesNbLiensEtNbTD,
       QStringLiteral("Affiche le nombre de TD/Options d'une promo, et le nombre de liens dans deux colonnes "
                      "supplémentaires dans la liste des promotions"),
       AMode);
  Bind(QStringLiteral("AvecPanneauLumineux"), v.AvecPanneauLumineux, d.AvecPanneauLumineux,
       QStringLiteral("Affiche l'onglet panneau lumineux en monoposte"), AMode);
  Bind(QStringLiteral("PageDebogageServiceWeb"), v.PageDebogageServiceWeb, d.PageDebogageServiceWeb,
       QStringLiteral("Active ou désactive la page de débogage du service web sous /debug"), AMode);
  Bind(QStringLiteral("NumeroOrdrePeriodeVisible"), v.NumeroOrdrePeriodeVisible, d.NumeroOrdrePeriodeVisible,
       QStringLiteral("Affiche ou non le numero d'ordre des periodes dans la liste de calendriers"), AMode);
  Bind(QStringLiteral("ColonneOrdreServiceNotationVisible"), v.ColonneOrdreServiceNotationVisible,
       d.ColonneOrdreServiceNotationVisible,
       QStringLiteral("Ajoute une colonne dans la liste des services de notation indiquant le numero d'ordre"), AMode);
  // From here some identifiers are phrases with spaces and accents that differ from the field
  // names, so a search for the field name alone does not find them.
  Bind(QStringLiteral("Espace mobile appariteur"), v.EspaceMobileAppariteur, d.EspaceMobileAppariteur,
       QStringLiteral("Activer l'espace mobile appariteur"), AMode);
  Bind(QStringLiteral("Tracer pose cours"), v.TracerPoseCours, d.TracerPoseCours,
       QStringLiteral("Tracer dans le journal la pose des cours (sauf simulation). Ralentit."), AMode);
  Bind(QStringLiteral("GenrationPourHebergementAvecMessage"), v.GenrationPourHebergementAvecMessage,
       d.GenrationPourHebergementAvecMessage,
       QStringLiteral("Affiche un message de compte rendu à la fin de la génération des fichiers pour l'hébergement."),
       AMode);
  Bind(QStringLiteral("GrillesHebdoSynchronisentGabarit"), v.GrillesHebdoSynchronisentGabarit,
       d.GrillesHebdoSynchronisentGabarit, QStringLiteral("Propose allumage des séances sur cours mobiles grille hebdo"),
       AMode);
  // The four bindings from here are int32_t fields, which the page shows as Integer where the bool
  // fields above show as Boolean. This one starts at 180.
  Bind(QStringLiteral("Timeout résoluteur intégré"), v.TimeoutResoluteurIntegre, d.TimeoutResoluteurIntegre,
       QStringLiteral("Timeout pour le résoluteur intégré au placement auto"), AMode);
  // The limits for the two sorts of course are separate options with different defaults: 1 week
  // here, 3 for the variable ones below.
  Bind(QStringLiteral("Max semaines résoluteur express : cumulables"), v.MaxSemainesResoluteurExpressCumulables,
       d.MaxSemainesResoluteurExpressCumulables,
       QStringLiteral("Max nb semaines pour lancer résoluteur passe 1 (non intégré) sur un cumulable"), AMode);
  Bind(QStringLiteral("Max semaines résoluteur express : variables"), v.MaxSemainesResoluteurExpressVariables,
       d.MaxSemainesResoluteurExpressVariables,
       QStringLiteral("Max nb semaines pour lancer résoluteur passe 1 (non intégré) sur un variable"), AMode);
  Bind(QStringLiteral("Nb max évaluations fenêtre sélection cours"), v.NbMaxEvaluationsFenetreSelectionCours,
       d.NbMaxEvaluationsFenetreSelectionCours,
       QStringLiteral("Nombre max de liens évalués dans la fenêtre de sélection des cours"), AMode);
}

KS_CLASSE_DEFINIE(TOptionsWrapperDebug)

}  // namespace ks
