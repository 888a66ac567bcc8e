/*
 * Turns the operator's yes/no answers into the words kept in the job's sky events entry, and reads
 * that entry back for the review line.
 */
#include "stages/front/sky_event_question.h"

#include "formats/sky_event_options.h"
#include "stages/front/answers.h"

void ask_sky_events(Console& console, JobRecord& job) {
    SkyEventChoice choice;
    show_line(console);
    show_line(console, "Sky events: the stations and sign ingresses of the planets, the New and Full");
    show_line(console, "Moons and quarters, the eclipses and the void-of-course Moon.");
    choice.sky_events = ask_yes_no(console, "Do you want the sky events printed? (Y/N) ");
    // The outer planet question follows only a yes; after a no that field keeps its initial value.
    if (choice.sky_events)
        choice.void_with_outer_planets =
            ask_yes_no(console, "Do Uranus, Neptune and Pluto count for the void-of-course Moon? (Y/N) ");
    job.sky_events = sky_event_words(choice);
}

std::string sky_events_review_value(const JobRecord& job) {
    const SkyEventChoice choice = sky_event_choice(job.sky_events);
    if (!choice.sky_events) return "No";
    return choice.void_with_outer_planets ? "Yes, void Moon with Uranus, Neptune, Pluto" : "Yes";
}
