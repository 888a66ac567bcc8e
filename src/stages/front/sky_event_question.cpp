#include "stages/front/sky_event_question.h"

#include "stages/front/answers.h"

SkyEventChoice ask_sky_events(Console& console) {
    SkyEventChoice choice;
    show_line(console);
    show_line(console, "Sky events: the stations and sign ingresses of the planets, the New and Full");
    show_line(console, "Moons and quarters, the eclipses and the void-of-course Moon.");
    choice.sky_events = ask_yes_no(console, "Do you want the sky events printed? (Y/N) ");
    if (choice.sky_events)
        choice.void_with_outer_planets =
            ask_yes_no(console, "Do Uranus, Neptune and Pluto count for the void-of-course Moon? (Y/N) ");
    return choice;
}

std::string sky_event_review_line(const FrontSession& session) {
    const Outcome<SkyEventChoice> read = read_sky_event_choice(session.job.format_file_name);
    const SkyEventChoice choice = read ? *read : SkyEventChoice{};
    if (!choice.sky_events && !session.ask_sky_events) return {};
    std::string line = "       Sky events (format file): ";
    if (!choice.sky_events) return line + "No";
    return line + (choice.void_with_outer_planets ? "Yes, void Moon with Uranus, Neptune, Pluto" : "Yes");
}
